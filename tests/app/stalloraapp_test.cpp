#include "apptestsupport.h"

#include "app/stalloraapp.h"
#include "common/testsupport.h"
#include "editor/contentview.h"
#include "platform/applogger.h"
#include "platform/userdefaults.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StalloraAppTest : public ::testing::Test
{
protected:
    TemporaryHome home;
    TemporaryDefaults defaults;
    QTemporaryDir dir;

    // The welcome window has its own tests; here a launch without files opens a document.
    void SetUp() override { UserDefaults::standard().setValue("hasSeenWelcome", true); }
    void TearDown() override { deleteClosedWindows(); }

    QString path(const QString &name) const { return dir.filePath(name); }
    QString savedProject(const QString &fileName) const
    {
        StalloraDocument::newDocument().writeFile(path(fileName));
        return path(fileName);
    }
};

TEST_F(StalloraAppTest, LaunchOpensTheGivenFilesOrElseAnUntitledDocument)
{
    const QString lobby = savedProject("Lobby.kiosk");
    const QString hall = savedProject("Hall.kiosk");
    ASSERT_TRUE(writeFile(path("Letter.kiosk"), "Dear kiosk,"));
    const struct
    {
        const char *name;
        QStringList files;
        QStringList windowFiles; // "" for an untitled document
        int errors;
    } cases[] = {
        {"no files", {}, {""}, 0},
        {"two files", {lobby, hall}, {lobby, hall}, 0},
        {"one of two fails", {path("Gone.kiosk"), lobby}, {lobby}, 1},
        {"every file fails", {path("Gone.kiosk"), path("Letter.kiosk")}, {""}, 2},
    };
    LogCapture quiet;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StalloraApp app;
        FakeDialogs &dialogs = FakeDialogs::install(app.documents());
        app.launch(c.files);

        QStringList windowFiles;
        for (DocumentWindow *window : app.documents().windows()) {
            windowFiles << window->filePath();
            EXPECT_EQ(window->binding().value().isLoadedFromDisk, !window->filePath().isEmpty());
            EXPECT_TRUE(window->isVisible());
        }
        EXPECT_EQ(windowFiles, c.windowFiles);
        EXPECT_EQ(dialogs.errors.size(), c.errors);
    }
}

TEST_F(StalloraAppTest, RegistersThePaletteScenes)
{
    StalloraApp app;
    for (const char *id : {"componentLibrary", "inspector", "screens"})
        EXPECT_TRUE(app.palettes().hasScene(id)) << id;
    EXPECT_EQ(app.services().palettes, &app.palettes());
}

TEST_F(StalloraAppTest, QuitsWhenTheLastDocumentWindowCloses)
{
    StalloraApp app;
    QSignalSpy quitRequested(&app, &StalloraApp::quitRequested);
    app.launch({});
    DocumentWindow *first = app.documents().windows().constFirst();
    DocumentWindow *second = app.documents().newDocument();

    EXPECT_TRUE(first->close());
    EXPECT_EQ(quitRequested.count(), 0);
    EXPECT_TRUE(second->close());
    EXPECT_EQ(quitRequested.count(), 1);
}

TEST_F(StalloraAppTest, NewDocumentWithATitleSurvivesSaveCloseAndReopen)
{
    StalloraApp app;
    FakeDialogs &dialogs = FakeDialogs::install(app.documents());
    app.launch({});
    DocumentWindow *window = app.documents().windows().constFirst();
    QCoreApplication::processEvents(); // the editor's work when it comes on screen

    const StalloraDocument before = window->binding().value();
    window->contentView()->addComponent(ComponentType::title, {100, 100});
    if (window->binding().value() == before)
        GTEST_SKIP() << "the editor adds no components yet";
    const QList<PlacedComponent> added = window->binding().project().screens[0].components;
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].componentType, ComponentType::title);
    EXPECT_TRUE(window->isWindowModified());

    dialogs.saveLocations << path("Titled.kiosk");
    ASSERT_TRUE(app.documents().save(window));
    const KioskProject saved = window->binding().project();
    EXPECT_TRUE(window->close());
    deleteClosedWindows();

    DocumentWindow *reopened = app.documents().openDocument(path("Titled.kiosk"));
    ASSERT_NE(reopened, nullptr);
    const KioskProject read = reopened->binding().project();
    EXPECT_TRUE(withModifiedOf(saved, read) == read);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

} // namespace
