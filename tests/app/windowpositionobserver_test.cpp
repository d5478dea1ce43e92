#include "app/windowpositionobserver.h"
#include "app/windowregistry.h"
#include "common/testsupport.h"
#include "inspector/inspectorpaletteview.h"
#include "platform/userdefaults.h"
#include "state/activedocumentbridge.h"
#include "state/documentstatemanager.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The palettes are checked on two screens side by side, which the offscreen platform only makes
// from a configuration file given when the application starts: the tests of the suite
// PaletteGeometryOnTwoScreens run in a child process of this test program started that way, and
// skip themselves anywhere else.

namespace {

const QRect leftScreen(0, 0, 1024, 768);
const QRect rightScreen(1024, 0, 1280, 1024);

bool onTwoScreens()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return screens.size() == 2 && screens[0]->geometry() == leftScreen &&
           screens[1]->geometry() == rightScreen;
}

// Lets queued restores and saves run, and the platform's geometry changes arrive.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(10);
}

UserDefaults &defaults()
{
    return UserDefaults::standard();
}

// A registry with the palettes whose frames are kept, and one whose frame is not.
struct Palettes
{
    WindowRegistry registry;

    Palettes()
    {
        registry.registerScene({.id = "componentLibrary",
                                .title = "Components",
                                .defaultSize = QSize(202, 698),
                                .makeContent = [] { return new QLabel("library"); },
                                .remembersFrame = true});
        registry.registerScene({.id = "inspector",
                                .title = "Inspector",
                                .defaultSize = QSize(320, 740),
                                .makeContent = [] { return new InspectorPaletteView; },
                                .remembersFrame = true});
        registry.registerScene({.id = "screens",
                                .title = "Screens",
                                .defaultSize = QSize(280, 500),
                                .makeContent = [] { return new QLabel("screens"); }});
    }

    QWidget *open(const QString &id)
    {
        QWidget *window = registry.open(id);
        settle();
        return window;
    }
};

class PaletteGeometryOnTwoScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!onTwoScreens())
            GTEST_SKIP() << "runs in the child process that has two screens";
    }

    TemporaryDefaults temporary;
};

std::shared_ptr<DocumentStateManager> managerWithAScreen()
{
    auto manager = std::make_shared<DocumentStateManager>();
    StalloraDocument document;
    document.project.screens = {KioskScreen{}};
    manager->loadDocument(document);
    return manager;
}

} // namespace

TEST_F(PaletteGeometryOnTwoScreens, ComesBackOnTheScreenItWasLeftOn)
{
    defaults().setValue("componentLibrary.origin.x", 1300);
    defaults().setValue("componentLibrary.origin.y", 200);
    defaults().setValue("componentLibrary.width", 240);
    defaults().setValue("componentLibrary.height", 600);
    {
        Palettes palettes;
        QWidget *library = palettes.open("componentLibrary");
        EXPECT_EQ(library->frameGeometry(), QRect(1300, 200, 240, 600));
        EXPECT_EQ(library->screen(), QGuiApplication::screens().at(1));
        EXPECT_EQ(library->minimumSize(), QSize(202, 150));

        // The user moves and resizes it: both are kept for the next launch.
        library->move(1100, 380);
        settle();
        library->resize(230, 640);
        settle();
        EXPECT_EQ(defaults().number("componentLibrary.origin.x"), 1100);
        EXPECT_EQ(defaults().number("componentLibrary.origin.y"), 380);
        EXPECT_EQ(defaults().number("componentLibrary.width"), 230);
        EXPECT_EQ(defaults().number("componentLibrary.height"), 640);

        // A palette whose frame is not kept stores nothing.
        QWidget *screens = palettes.open("screens");
        screens->move(1400, 100);
        settle();
        EXPECT_FALSE(defaults().contains("screens.origin.x"));
    }
    {
        Palettes relaunched;
        EXPECT_EQ(relaunched.open("componentLibrary")->frameGeometry(), QRect(1100, 380, 230, 640));
    }

    // The right-hand screen is gone: a frame whose centre is on no screen comes back inside the
    // main one, and a height taller than that screen is cut to it.
    defaults().setValue("componentLibrary.origin.x", 3000);
    defaults().setValue("componentLibrary.height", 2000);
    Palettes afterwards;
    EXPECT_EQ(afterwards.open("componentLibrary")->frameGeometry(), QRect(794, 0, 230, 768));
}

TEST_F(PaletteGeometryOnTwoScreens, InspectorKeepsAHeightForEachContext)
{
    defaults().setValue("inspector.origin.x", 1500);
    defaults().setValue("inspector.origin.y", 50);
    defaults().setValue("inspector.height.noProject", 450);
    Palettes palettes;
    QWidget *inspector = palettes.open("inspector");
    EXPECT_EQ(inspector->frameGeometry(), QRect(1500, 50, 320, 450));

    // A document window becomes active: the screen context has nothing stored and takes its
    // preferred height, which is then kept under that context.
    const auto manager = managerWithAScreen();
    ActiveDocumentBridge::shared().setActive(manager);
    settle();
    EXPECT_EQ(inspector->frameGeometry(), QRect(1500, 50, 320, 700));
    EXPECT_EQ(defaults().number("inspector.height.screen"), 700);

    inspector->resize(360, 640);
    settle();
    EXPECT_EQ(defaults().number("inspector.height.screen"), 640);
    EXPECT_EQ(defaults().number("inspector.height.noProject"), 450);

    // Back to no project, and back again: each context's own height returns, the width stays.
    ActiveDocumentBridge::shared().clearIfActive(manager.get());
    settle();
    EXPECT_EQ(inspector->frameGeometry(), QRect(1500, 50, 360, 450));
    ActiveDocumentBridge::shared().setActive(manager);
    settle();
    EXPECT_EQ(inspector->frameGeometry(), QRect(1500, 50, 360, 640));
    ActiveDocumentBridge::shared().clearIfActive(manager.get());
    settle();
}

TEST(PaletteGeometry, AWindowShownByOthersIsRestoredAfterItsFirstShowAndOnlyThenSaved)
{
    TemporaryDefaults temporary;
    defaults().setValue("componentLibrary.origin.x", 40);
    defaults().setValue("componentLibrary.origin.y", 50);
    QWidget window(nullptr, Qt::Tool);
    window.resize(300, 300);
    auto *observer = new WindowPositionObserver(&window, "componentLibrary");
    EXPECT_EQ(observer->parent(), &window);

    // Moves before the restore are the platform's, not the user's: nothing is written.
    window.move(400, 400);
    window.show();
    EXPECT_EQ(defaults().number("componentLibrary.origin.x"), 40);
    settle();
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(40, 50));
    EXPECT_EQ(window.size(), QSize(202, 698));

    window.move(60, 70);
    settle();
    EXPECT_EQ(defaults().number("componentLibrary.origin.x"), 60);
    EXPECT_EQ(defaults().number("componentLibrary.origin.y"), 70);
}

TEST(PaletteGeometry, RestoresAndSavesOnTwoScreens)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = dir.filePath("screens.json");
    ASSERT_TRUE(writeFile(config, R"({
        "windowFrameMargins": false,
        "screens": [
            {"name": "left", "x": 0, "y": 0, "width": 1024, "height": 768,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "right", "x": 1024, "y": 0, "width": 1280, "height": 1024,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
        ]
    })"));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=PaletteGeometryOnTwoScreens.*"});
    ASSERT_TRUE(child.waitForFinished(120'000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests")) << output.toStdString();
}
