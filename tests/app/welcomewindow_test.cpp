/*
 * Tests that the welcome window appears only for a user who has not seen it and has no recent
 * documents, and what happens when it closes. Get Started records the flag, closes only the
 * welcome window and leaves one visible document. Closing the window any other way quits only when
 * no document window is open. The tests also check that it opens centred, with its labels drawn
 * and an accent-coloured button. Each test gets its own home folder and defaults from the fixture,
 * and teardown deletes the windows it closed.
 */
#include "apptestsupport.h"

#include "app/recentdocuments.h"
#include "app/stalloraapp.h"
#include "app/welcomewindow.h"
#include "common/picturesupport.h"
#include "common/testsupport.h"
#include "platform/userdefaults.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class WelcomeWindowTest : public ::testing::Test
{
protected:
    // Gives each test its own home folder, whose path names the recent document added below.
    TemporaryHome home;
    // Keeps defaults written by one test, such as hasSeenWelcome, from reaching the next; the
    // closing test expects the flag to be false after the Get Started test stored true.
    TemporaryDefaults defaults;

    // Windows closed during a test are deleted here so none of them carries into the next test.
    void TearDown() override { deleteClosedWindows(); }
};

TEST_F(WelcomeWindowTest, StaysOnlyForAFirstTimeUserWithoutRecentDocuments)
{
    // A hasSeenWelcome of nullopt means the key is absent. The welcome shows only when the flag is
    // absent or false and no recent documents exist, which matches the first two rows.
    const struct
    {
        const char *name;
        std::optional<bool> hasSeenWelcome;
        bool recentDocuments;
        bool shows;
    } cases[] = {
        {"first launch", std::nullopt, false, true},
        {"not seen, stored false", false, false, true},
        {"seen", true, false, false},
        {"recent documents", std::nullopt, true, false},
        {"seen and recent documents", true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The key is removed first because an earlier case may have stored it, and the nullopt
        // cases need it truly absent.
        UserDefaults::standard().remove("hasSeenWelcome");
        if (c.hasSeenWelcome)
            UserDefaults::standard().setValue("hasSeenWelcome", *c.hasSeenWelcome);
        // Cleared for the same reason, so only this case's recent document is present.
        RecentDocuments::clear();
        if (c.recentDocuments)
            RecentDocuments::add(home.path() + "/Lobby.kiosk");

        StalloraApp app;
        EXPECT_EQ(app.shouldShowWelcome(), c.shows);
        app.launch({});
        EXPECT_EQ(app.welcomeWindow() != nullptr, c.shows);
        // Without the welcome window the launch leaves an untitled document open instead.
        EXPECT_EQ(app.documents().windows().size(), c.shows ? 0 : 1);
    }
}

TEST_F(WelcomeWindowTest, GetStartedRecordsItClosesTheWelcomeAndOpensADocument)
{
    StalloraApp app;
    QSignalSpy quitRequested(&app, &StalloraApp::quitRequested);
    app.launch({});
    QPointer<WelcomeWindow> welcome = app.welcomeWindow();
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->objectName(), "welcome");
    EXPECT_EQ(welcome->size(), WelcomeWindow::fixedSize);

    // Clicking closes the welcome window but does not delete it; the QPointer becomes null only
    // after deleteClosedWindows.
    welcome->findChild<QPushButton *>("getStarted")->click();
    deleteClosedWindows();
    EXPECT_FALSE(welcome);
    EXPECT_TRUE(UserDefaults::standard().boolean("hasSeenWelcome"));
    ASSERT_EQ(app.documents().windows().size(), 1);
    EXPECT_TRUE(app.documents().windows().constFirst()->isVisible());
    EXPECT_EQ(quitRequested.count(), 0);

    // A fresh app reads the stored flag and so no longer offers the welcome.
    StalloraApp nextLaunch;
    EXPECT_FALSE(nextLaunch.shouldShowWelcome());
}

TEST_F(WelcomeWindowTest, GetStartedClosesOnlyTheWelcomeWindow)
{
    StalloraApp app;
    app.launch({});
    QPointer<WelcomeWindow> welcome = app.welcomeWindow();
    DocumentWindow *document = app.documents().newDocument();
    // The document window is active, so this checks that Get Started closes the welcome window
    // itself rather than whichever window is active.
    QApplication::setActiveWindow(document);

    welcome->getStarted();
    deleteClosedWindows();
    EXPECT_FALSE(welcome);
    EXPECT_TRUE(document->isVisible());
    // The count stays at 1: with a document already open, Get Started opens no second one.
    EXPECT_EQ(app.documents().windows().size(), 1);
}

TEST_F(WelcomeWindowTest, ClosingTheWelcomeQuitsOnlyWithoutDocumentWindows)
{
    for (const bool withDocument : {false, true}) {
        SCOPED_TRACE(withDocument ? "with a document" : "alone");
        StalloraApp app;
        QSignalSpy quitRequested(&app, &StalloraApp::quitRequested);
        app.launch({});
        if (withDocument)
            app.documents().newDocument();
        ASSERT_TRUE(app.welcomeWindow());
        app.welcomeWindow()->close();
        EXPECT_EQ(quitRequested.count(), withDocument ? 0 : 1);
        // Closing without Get Started never records the welcome as seen, so it shows again on the
        // next launch.
        EXPECT_FALSE(UserDefaults::standard().boolean("hasSeenWelcome"));
        deleteClosedWindows();
        EXPECT_EQ(app.welcomeWindow(), nullptr);
        if (withDocument) {
            // The last document window leaves the inspector, and closing that quits.
            app.documents().windows().constFirst()->close();
            EXPECT_EQ(quitRequested.count(), 0);
            ASSERT_NE(app.palettes().window("inspector"), nullptr);
            app.palettes().window("inspector")->close();
            EXPECT_EQ(quitRequested.count(), 1);
        }
    }
}

TEST_F(WelcomeWindowTest, OpensCentredWithItsTitleAndTheAccentButton)
{
    StalloraApp app;
    app.launch({});
    WelcomeWindow *window = app.welcomeWindow();
    ASSERT_TRUE(window);
    const QRect screen = window->screen()->availableGeometry();
    // Within the frame's margins, which the window manager tells only once the window is shown.
    EXPECT_NEAR(window->frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(window->frameGeometry().center().y(), screen.center().y(), 2);

    QTemporaryDir folder;
    const QString file = folder.filePath("welcome.png");
    ASSERT_TRUE(window->grab().save(file));
    const QImage shown(file);
    // The thresholds, 100 and 50, are counts of ink pixels over each label's area in the grabbed
    // image, so an undrawn label fails.
    EXPECT_GT(PictureSupport::inkOverLabel(shown, window, "Welcome to Stallora 2"), 100);
    EXPECT_GT(PictureSupport::inkOverLabel(shown, window, "Deploy projects with Stallora Player"),
              50);
    const QPushButton *getStarted = window->findChild<QPushButton *>("getStarted");
    const QRect button = PictureSupport::areaOf(getStarted, window);
    const QColor accent = getStarted->palette().color(QPalette::Highlight);
    // A pixel 12 px in from the button's left edge, at its vertical middle, must be exactly the
    // palette's Highlight colour, which shows the button is filled with the accent.
    EXPECT_EQ(shown.pixelColor(button.left() + 12, button.center().y()), accent);
    // The button's interior, inset 12 px at each side and 4 px top and bottom, must hold more than
    // 50 ink pixels against the accent, which shows its title is drawn.
    EXPECT_GT(PictureSupport::inkCount(shown, button.adjusted(12, 4, -12, -4), accent), 50);
}

} // namespace
