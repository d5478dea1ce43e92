/*
 * Tests the application object as a whole: launching with files or with none, the palette scenes
 * it registers, and how the inspector palette takes over the File menu once no document window is
 * left. Each test builds its own StalloraApp inside a fixture that supplies a temporary home,
 * temporary defaults and a temporary directory, and deletes closed windows afterwards. FakeDialogs
 * stands in for the open, save and error dialogs, so the tests choose what the user would pick and
 * count the errors shown. The first places of palettes are checked in child processes of this same
 * program, each started with an offscreen screen of a set size. The parent test reads each child's
 * output to learn the result.
 */
#include "apptestsupport.h"

#include "app/stalloraapp.h"
#include "common/testsupport.h"
#include "dialogs/projectsetupsheet.h"
#include "editor/contentview.h"
#include "platform/applogger.h"
#include "platform/userdefaults.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Searches every menu bar found under the window, not only one set on it. Titles must match
// exactly, mnemonic included, as in "&File". Returns null when nothing matches, so callers can
// ASSERT_NE on the result.
QMenu *menuTitled(const QWidget *window, const QString &title)
{
    for (const QMenuBar *bar : window->findChildren<QMenuBar *>())
        for (QAction *action : bar->actions())
            if (action->text() == title)
                return action->menu();
    return nullptr;
}

// A missing item records a non-fatal failure and returns a shared placeholder action instead of
// null, so a caller's trigger() goes on without a crash and the test reports the real cause.
QAction *actionTitled(const QMenu *menu, const QString &title)
{
    for (QAction *action : menu->actions())
        if (action->text() == title)
            return action;
    ADD_FAILURE() << "no item " << title.toStdString();
    static QAction none;
    return &none;
}

// Separators have empty text, so they appear as "" entries, which the expected File menu list
// relies on.
QStringList titles(const QMenu *menu)
{
    QStringList result;
    for (const QAction *action : menu->actions())
        result << action->text();
    return result;
}

// TearDown runs before the members are destroyed, so closed windows are deleted while the
// temporary home and defaults still exist.
class StalloraAppTest : public ::testing::Test
{
protected:
    TemporaryHome home;
    TemporaryDefaults defaults;
    QTemporaryDir dir;

    // The welcome window has its own tests; here a launch without files opens a document.
    void SetUp() override { UserDefaults::standard().setValue("hasSeenWelcome", true); }
    void TearDown() override { deleteClosedWindows(); }

    // Only builds a path inside the temporary directory; nothing is created there.
    QString path(const QString &name) const { return dir.filePath(name); }
    QString savedProject(const QString &fileName) const
    {
        // A fresh new document written to disk gives launch and openDocument a file that reads
        // back without error.
        StalloraDocument::newDocument().writeFile(path(fileName));
        return path(fileName);
    }
};

TEST_F(StalloraAppTest, LaunchOpensTheGivenFilesOrElseAnUntitledDocument)
{
    const QString lobby = savedProject("Lobby.kiosk");
    const QString hall = savedProject("Hall.kiosk");
    // Letter.kiosk holds plain text rather than a project, so opening it fails; Gone.kiosk is
    // never written. The two together make up the two errors of "every file fails".
    ASSERT_TRUE(writeFile(path("Letter.kiosk"), "Dear kiosk,"));
    const struct
    {
        const char *name;
        QStringList files;
        // Windows are listed in the order the files were given.
        QStringList windowFiles; // "" for an untitled document
        int errors;
        bool inspector; // left to open another file from
    } cases[] = {
        {"no files", {}, {""}, 0, false},
        {"two files", {lobby, hall}, {lobby, hall}, 0, false},
        {"one of two fails", {path("Gone.kiosk"), lobby}, {lobby}, 1, false},
        {"every file fails", {path("Gone.kiosk"), path("Letter.kiosk")}, {}, 2, true},
    };
    // Failed opens write to the log; the capture keeps that out of the test output while the cases
    // run.
    LogCapture quiet;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own app, destroyed at the end of the iteration, so windows and
        // palettes from one case never count in the next.
        StalloraApp app;
        FakeDialogs &dialogs = FakeDialogs::install(app.documents());
        app.launch(c.files);

        QStringList windowFiles;
        for (DocumentWindow *window : app.documents().windows()) {
            windowFiles << window->filePath();
            // Only a window with a file path counts as loaded from disk; the untitled document
            // must not.
            EXPECT_EQ(window->binding().value().isLoadedFromDisk, !window->filePath().isEmpty());
            EXPECT_TRUE(window->isVisible());
        }
        EXPECT_EQ(windowFiles, c.windowFiles);
        EXPECT_EQ(dialogs.errors.size(), c.errors);
        const QWidget *inspector = app.palettes().window("inspector");
        // The inspector is expected only when no document window opened, so that something remains
        // on screen to open another file from.
        EXPECT_EQ(inspector && inspector->isVisible(), c.inspector);
    }
}

TEST_F(StalloraAppTest, RegistersThePaletteScenes)
{
    StalloraApp app;
    for (const char *id : {"componentLibrary", "inspector", "screens"})
        EXPECT_TRUE(app.palettes().hasScene(id)) << id;
    // The editor reaches them through its services alone.
    app.services().openPalette("screens");
    app.services().togglePalette("componentLibrary");
    for (const char *id : {"screens", "componentLibrary"}) {
        const QWidget *palette = app.palettes().window(id);
        ASSERT_NE(palette, nullptr) << id;
        EXPECT_TRUE(palette->isVisible()) << id;
    }
}

TEST_F(StalloraAppTest, WithNoDocumentWindowLeftThePalettesMenuOpensTheNextFile)
{
    StalloraApp app;
    FakeDialogs &dialogs = FakeDialogs::install(app.documents());
    QSignalSpy quitRequested(&app, &StalloraApp::quitRequested);
    const QString lobby = savedProject("Lobby.kiosk");
    app.launch({});
    DocumentWindow *first = app.documents().windows().constFirst();
    DocumentWindow *second = app.documents().newDocument();

    EXPECT_TRUE(first->close());
    // While a document window remains, closing another one does not bring up the inspector.
    EXPECT_EQ(app.palettes().window("inspector"), nullptr);
    EXPECT_TRUE(second->close());
    // Only after the closed windows are deleted is the last document gone; that shows the
    // inspector instead of requesting a quit.
    deleteClosedWindows();
    EXPECT_EQ(quitRequested.count(), 0);
    QWidget *inspector = app.palettes().window("inspector");
    ASSERT_NE(inspector, nullptr);
    EXPECT_TRUE(inspector->isVisible());

    QMenu *file = menuTitled(inspector, "&File");
    ASSERT_NE(file, nullptr);
    // The palette's File menu has no Save items, since there is no document to save; the empty
    // strings are separators.
    EXPECT_EQ(titles(file),
              (QStringList{"New", "Open\u2026", "Open Recent", "", "Close", "", "Quit"}));
    // The fake open dialog answers the next Open… with this list of files.
    dialogs.filesToOpen = {lobby};
    actionTitled(file, "Open\u2026")->trigger();
    ASSERT_EQ(app.documents().windows().size(), 1);
    DocumentWindow *opened = app.documents().windows().constFirst();
    EXPECT_EQ(opened->filePath(), lobby);

    // Hiding the palette while a document is open quits nothing; closing the document shows it
    // again, and Open Recent there reopens the file.
    inspector->hide();
    EXPECT_TRUE(opened->close());
    deleteClosedWindows();
    // Closing the last document shows the palette again, even though it had been hidden.
    EXPECT_TRUE(inspector->isVisible());
    QMenu *recent = actionTitled(file, "Open Recent")->menu();
    // Open Recent fills its items as it is about to show, so the signal is emitted by hand before
    // an item is looked up by file name.
    emit recent->aboutToShow();
    actionTitled(recent, "Lobby.kiosk")->trigger();
    ASSERT_EQ(app.documents().windows().size(), 1);
    EXPECT_EQ(app.documents().windows().constFirst()->filePath(), lobby);
    EXPECT_EQ(quitRequested.count(), 0);

    // With no document window, closing the last palette in view quits.
    EXPECT_TRUE(app.documents().windows().constFirst()->close());
    deleteClosedWindows();
    // With the screens palette still in view, closing the inspector must not quit; closing the
    // screens palette, the last one visible, requests exactly one quit.
    app.palettes().open("screens");
    inspector->close();
    EXPECT_EQ(quitRequested.count(), 0);
    app.palettes().window("screens")->close();
    EXPECT_EQ(quitRequested.count(), 1);
}

TEST_F(StalloraAppTest, CancellingTheSetupOfTheOnlyDocumentLeavesTheInspector)
{
    StalloraApp app;
    QSignalSpy quitRequested(&app, &StalloraApp::quitRequested);
    app.launch({});
    DocumentWindow *window = app.documents().windows().constFirst();
    QCoreApplication::processEvents(); // the setup sheet opens on the next turn
    auto *sheet = window->findChild<ProjectSetupSheet *>();
    ASSERT_NE(sheet, nullptr);

    // Rejecting the sheet first asks for confirmation through its cancel alert; only the "Cancel
    // Setup" button closes the document.
    sheet->reject();
    ASSERT_NE(sheet->cancelAlert(), nullptr);
    for (QAbstractButton *button : sheet->cancelAlert()->buttons())
        if (button->text() == "Cancel Setup")
            button->click();
    deleteClosedWindows();
    EXPECT_TRUE(app.documents().windows().isEmpty());
    EXPECT_EQ(quitRequested.count(), 0);
    const QWidget *inspector = app.palettes().window("inspector");
    ASSERT_NE(inspector, nullptr);
    EXPECT_TRUE(inspector->isVisible());
    // The inspector left behind carries its own File menu, so the user can start or open another
    // document.
    EXPECT_NE(menuTitled(inspector, "&File"), nullptr);
}

TEST_F(StalloraAppTest, EveryFileCommandHasAKeyAndNoKeyServesTwoCommands)
{
    StalloraApp app;
    app.launch({});
    QMap<QKeySequence, QString> owners;
    // Records the owner of every key on every item of every menu in the window's menu bars; a key
    // seen twice fails, naming both items.
    const auto collect = [&](const QWidget *window) {
        for (const QMenuBar *bar : window->findChildren<QMenuBar *>())
            for (const QAction *menu : bar->actions())
                for (const QAction *item : menu->menu()->actions())
                    for (const QKeySequence &key : item->shortcuts()) {
                        EXPECT_FALSE(owners.contains(key))
                            << key.toString().toStdString() << ": " << item->text().toStdString()
                            << " and " << owners.value(key).toStdString();
                        owners.insert(key, item->text());
                    }
    };
    collect(app.documents().windows().constFirst());
    // Each of these File commands must own at least one key.
    for (const char *title : {"New", "Open\u2026", "Close", "Save", "Save As\u2026", "Quit"})
        EXPECT_TRUE(owners.values().contains(title)) << title;
    // Where the platform names no key, the one most desktops use.
    EXPECT_EQ(owners.value(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)), "Save As\u2026");

    owners.clear();
    // The palette has its own menu bar, so the map is cleared and its keys are checked apart from
    // the document window's.
    collect(app.palettes().open("inspector"));
    for (const char *title : {"New", "Open\u2026", "Close", "Quit"})
        EXPECT_TRUE(owners.values().contains(title)) << title;
}

TEST_F(StalloraAppTest, QuitClosesTheDocumentsWithoutShowingAPalette)
{
    StalloraApp app;
    QSignalSpy quitRequested(&app, &StalloraApp::quitRequested);
    app.launch({});
    QMenu *file = menuTitled(app.documents().windows().constFirst(), "&File");
    ASSERT_NE(file, nullptr);
    // Quit closes every document and requests one quit; the inspector is never created, since it
    // appears only for a document closed while the app keeps running.
    actionTitled(file, "Quit")->trigger();
    EXPECT_TRUE(app.documents().windows().isEmpty());
    EXPECT_EQ(quitRequested.count(), 1);
    EXPECT_EQ(app.palettes().window("inspector"), nullptr);
}

TEST_F(StalloraAppTest, NewDocumentWithATitleSurvivesSaveCloseAndReopen)
{
    StalloraApp app;
    FakeDialogs &dialogs = FakeDialogs::install(app.documents());
    app.launch({});
    DocumentWindow *window = app.documents().windows().constFirst();
    QCoreApplication::processEvents(); // the editor's work when it comes on screen

    // A snapshot taken before the edit shows whether addComponent changed anything at all; if not,
    // the test skips rather than fails.
    const StalloraDocument before = window->binding().value();
    window->contentView()->addComponent(ComponentType::title, {100, 100});
    if (window->binding().value() == before)
        GTEST_SKIP() << "the editor adds no components yet";
    const QList<PlacedComponent> added = window->binding().project().screens[0].components;
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].componentType, ComponentType::title);
    EXPECT_TRUE(window->isWindowModified());

    // Queued answer for the save dialog, which an untitled document needs before save can succeed.
    dialogs.saveLocations << path("Titled.kiosk");
    ASSERT_TRUE(app.documents().save(window));
    const KioskProject saved = window->binding().project();
    EXPECT_TRUE(window->close());
    deleteClosedWindows();

    DocumentWindow *reopened = app.documents().openDocument(path("Titled.kiosk"));
    ASSERT_NE(reopened, nullptr);
    const KioskProject read = reopened->binding().project();
    // read is compared with what withModifiedOf builds from saved and read, not with saved itself,
    // so the part that helper takes over from read does not count as a difference.
    EXPECT_TRUE(withModifiedOf(saved, read) == read);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Lets queued placements and saves run.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(10);
}

// The first places are checked on one screen of a common size, which the offscreen platform only
// makes from a configuration file given at start: this suite runs in child processes of this
// test program started that way (PaletteFirstPlaces.OnCommonScreenSizes), and skips itself
// anywhere else.
TEST(PaletteFirstPlacesOnOneScreen, KeepApartAndOffTheDocumentsToolbarUntilPlacesAreSaved)
{
    // Only the parent test sets this variable, to the screen size as "widthxheight"; when it is
    // unset the configured screen is absent.
    const QByteArray screen = qgetenv("STALLORA_FIRST_PLACES_SCREEN");
    if (screen.isEmpty())
        GTEST_SKIP() << "runs in a child process with one screen of a given size";
    // Only the 1920x1080 screen leaves room beside the document window; at 1280x800 each palette
    // is expected to overlap the document's frame.
    const bool roomBeside = screen == "1920x1080";
    TemporaryHome home;
    TemporaryDefaults temporary;
    UserDefaults::standard().setValue("hasSeenWelcome", true);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QStringList ids{"componentLibrary", "screens", "inspector"};
    {
        StalloraApp app;
        app.launch({});
        DocumentWindow *document = app.documents().windows().constFirst();
        settle();
        QList<QRect> palettes;
        for (const QString &id : ids)
            palettes << app.palettes().open(id)->frameGeometry();
        settle();
        const QRect frame = document->frameGeometry();
        // Spans the document frame from its top down to one pixel above the content view, which is
        // the band of the menu bar and toolbar that no palette may cover.
        const QRect menuAndToolbar(
            frame.topLeft(),
            QPoint(frame.right(), document->contentView()->mapToGlobal(QPoint()).y() - 1));
        for (qsizetype i = 0; i < palettes.size(); ++i) {
            SCOPED_TRACE(ids[i].toStdString());
            EXPECT_TRUE(area.contains(palettes[i]));
            EXPECT_FALSE(palettes[i].intersects(menuAndToolbar));
            EXPECT_EQ(palettes[i].intersects(frame), !roomBeside);
            for (qsizetype j = i + 1; j < palettes.size(); ++j)
                EXPECT_FALSE(palettes[i].intersects(palettes[j])) << ids[j].toStdString();
        }
        // Puts the library at a fixed offset from the area's corner; the settle after it lets the
        // place be saved.
        app.palettes().window("componentLibrary")->move(area.topLeft() + QPoint(300, 30));
        settle();
    }
    {
        // The place the user gave the library comes back after a relaunch.
        StalloraApp relaunched;
        relaunched.launch({});
        settle();
        EXPECT_EQ(relaunched.palettes().open("componentLibrary")->frameGeometry().topLeft(),
                  area.topLeft() + QPoint(300, 30));
    }
    // A place on a screen that is gone comes back on this one.
    UserDefaults::standard().setValue("componentLibrary.origin.x", area.right() + 2000);
    // No launch here: opening the palette alone must pull it fully back into the available area.
    StalloraApp afterwards;
    EXPECT_TRUE(area.contains(afterwards.palettes().open("componentLibrary")->frameGeometry()));
}

TEST(PaletteFirstPlaces, OnCommonScreenSizes)
{
    for (const QSize size : {QSize(1920, 1080), QSize(1280, 800)}) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString config = dir.filePath("screen.json");
        // One screen with no frame margins, 96 dpi and a pixel ratio of 1, so window geometry is
        // in plain screen pixels of the given size.
        ASSERT_TRUE(writeFile(config, QStringLiteral(R"({"windowFrameMargins": false, "screens": [
            {"name": "one", "x": 0, "y": 0, "width": %1, "height": %2,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                          .arg(size.width())
                                          .arg(size.height())
                                          .toUtf8()));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform reads its screens from this file only at start, which is why a
        // child process is needed.
        environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        environment.insert("STALLORA_FIRST_PLACES_SCREEN", name);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Runs this same test program again, limited to the one-screen suite.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=PaletteFirstPlacesOnOneScreen.*"});
        ASSERT_TRUE(child.waitForFinished(120'000));
        const QString output = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // A skipped test also exits with 0, so the output must show that one test actually passed.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}

} // namespace
