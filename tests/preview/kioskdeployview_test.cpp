/*
 * Exercises the KioskDeployView sheet with its KioskDeployManager, writing real bundles into
 * temporary folders. The Sheet helper replaces the folder panel and the file manager with
 * callbacks that record their calls, so a test sets answer before pressing the action button and
 * then checks what was asked and revealed. A deployment is already running when the click returns;
 * tests wait for isDeploying to drop, read the sheet from the manager's signals and check the
 * files written. Further tests cover percentage truncation, the title's layout, where the panel
 * opens and revealing without a file manager.
 */
#include "preview/kioskdeployview.h"

#include "common/buttonlook.h"
#include "common/testsupport.h"
#include "deploy/kioskdeploymanager.h"
#include "platform/applogger.h"
#include "preview/kioskbuildview.h"
#include "previewtestsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// A project that deploys: a name, a password and one screen showing the given images.
KioskProject deployable(const QString &name, const QStringList &images = {})
{
    // Each path becomes a 100 × 50 image component whose imagePath property points at it; with no
    // paths the one screen stays empty.
    QList<PlacedComponent> components;
    for (const QString &path : images)
        components.append(PlacedComponent{.componentType = ComponentType::image,
                                          .size = {100, 50},
                                          .properties = {{"imagePath", path}}});
    KioskProject project = PreviewTest::project({PreviewTest::screen(1024, 768, components)});
    // The name becomes the bundle's file name, as the instruction line and the Lobby.bundle checks
    // show.
    project.metadata.name = name;
    project.settings.deployPassword = "s3cret-pw";
    return project;
}

// A shown sheet whose folder panel answers `answer` (and notes where it was opened) and whose
// file manager is a list.
struct Sheet
{
    // The third argument is the folder panel: it counts each opening, notes the start folder and
    // returns answer, whose empty default acts as a cancelled panel. The fourth is the file
    // manager, which here only records the folder it was asked to reveal.
    explicit Sheet(const KioskProject &project)
        : view(new KioskDeployView(
              project, nullptr,
              [this](QWidget *, const QString &startFolder) {
                  ++asked;
                  startFolders << startFolder;
                  return answer;
              },
              [this](const QString &folder) { revealed << folder; }))
    {
        view->show();
    }
    ~Sheet() { delete view; }

    KioskDeployManager &manager() const { return *view->deployManager(); }
    bool shows(QWidget *widget) const { return widget->isVisibleTo(view); }
    void press() const { QTest::mouseClick(view->actionButton(), Qt::LeftButton); }
    // Unlike the build sheet, the deployment is running as soon as the click returns, so waiting
    // for isDeploying to drop is enough; the limit is 20 seconds.
    bool finishes() const
    {
        return QTest::qWaitFor([&] { return !manager().isDeploying(); }, 20000);
    }

    QString answer;
    int asked = 0;
    QStringList startFolders;
    QStringList revealed;
    // Declared last, so the fields the callbacks touch are initialised before the view holding
    // those callbacks is built.
    QPointer<KioskDeployView> view;
};

// A 1 × 1 PNG: a deployment copies only pictures it can decode.
const QByteArray picture = QByteArray::fromHex(
    "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000a49444154789c6300"
    "0100000500010d0a2db40000000049454e44ae426082");

// Writes `count` distinct media files and returns their paths.
QStringList media(const QTemporaryDir &root, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        // Names carry the index under media/, so picture11.png is the twelfth; EXPECT_TRUE records
        // a failed write without stopping the test.
        paths << root.filePath(QString("media/picture%1.png").arg(i));
        EXPECT_TRUE(writeFile(paths.last(), picture + QByteArray::number(i)));
    }
    return paths;
}

// The deploy and build sheets: their action wears the accent, "Close" does not, and each is a
// dialog to the window manager.
TEST(DeploySheet, ActionWearsTheAccentInTheDeployAndBuildSheetsWhichAreDialogs)
{
    Sheet deploy(deployable("Lobby"));
    KioskBuildView build(deployable("Lobby"));
    build.show();
    const QList<std::tuple<QDialog *, QPushButton *, QPushButton *>> sheets = {
        {deploy.view, deploy.view->actionButton(), deploy.view->closeButton()},
        {&build, build.buildButton(), build.closeButton()}};
    for (const auto &[sheet, action, close] : sheets) {
        // Each window is waited on until exposed before its buttons' looks and window type are
        // read.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        EXPECT_TRUE(looksProminent(action));
        EXPECT_FALSE(looksProminent(close));
        EXPECT_TRUE(isPlainDialog(sheet));
    }
}

TEST(DeploySheet, PercentIsCutNotRounded)
{
    // 0.29 × 100 in double arithmetic falls just below 29 and is cut to 28, while 0.45 still gives
    // 45.
    const std::pair<double, qint64> cases[] = {{0.29, 28}, {0.45, 45}, {0, 0}, {1.0, 100}};
    for (const auto &[progress, percent] : cases)
        EXPECT_EQ(KioskDeployView::percentage(progress), percent) << progress;
}

TEST(DeploySheet, StartsWithTheInstructionsAndACancelledPanelChangesNothing)
{
    struct Case
    {
        QString name;
        QString line;
    };
    // Names appear verbatim in plain text: runs of spaces, slashes and colons survive, an empty
    // name leaves just .bundle, and markup is not rendered.
    for (const Case &c : {Case{"  My   Kiosk / Lobby: 1",
                               "3. It will create a bundle file named (  My   Kiosk / Lobby: "
                               "1.bundle)"},
                          Case{"", "3. It will create a bundle file named (.bundle)"},
                          Case{"<b>Bold</b>", "3. It will create a bundle file named "
                                              "(<b>Bold</b>.bundle)"}}) {
        Sheet sheet(deployable(c.name));
        EXPECT_EQ(sheet.view->size(), QSize(500, 490));
        EXPECT_EQ(sheet.view->bundleNameLine()->text(), c.line);
        EXPECT_EQ(sheet.view->bundleNameLine()->textFormat(), Qt::PlainText);
        EXPECT_TRUE(sheet.shows(sheet.view->instructions()));
        EXPECT_FALSE(sheet.shows(sheet.view->progressArea()));
        EXPECT_FALSE(sheet.shows(sheet.view->outcomeLabel()));
        EXPECT_EQ(sheet.view->actionButton()->text(), "Generate Content...");
        EXPECT_TRUE(sheet.view->actionButton()->isEnabled());

        // answer is empty here, so the panel returns nothing: it was asked once, no deployment
        // started and the instructions stay.
        sheet.press();
        EXPECT_EQ(sheet.asked, 1);
        EXPECT_EQ(sheet.manager().deployStatus().kind, DeployStatus::Kind::idle);
        EXPECT_TRUE(sheet.shows(sheet.view->instructions()));
    }
}

TEST(DeploySheet, TheTitleStandsOnOneLineInsideTheSheet)
{
    Sheet sheet(deployable("Lobby"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.view));
    const QLabel *title = sheet.view->titleLabel();
    const QFontMetrics metrics = title->fontMetrics();
    // One line means the label is as wide as its text's advance and needs less than two line
    // spacings at that width.
    EXPECT_GE(title->width(), metrics.horizontalAdvance(title->text()));
    EXPECT_LT(title->heightForWidth(title->width()), 2 * metrics.lineSpacing());
    EXPECT_GE(title->height(), metrics.height());
    EXPECT_TRUE(sheet.view->rect().contains(title->geometry()));
    // The rest keeps its insets.
    const QRect instructions(sheet.view->instructions()->mapTo(sheet.view, QPoint(0, 0)),
                             sheet.view->instructions()->size());
    // 40 pixels of inset on every side of the sheet around the instructions.
    EXPECT_TRUE(sheet.view->rect().adjusted(40, 40, -40, -40).contains(instructions));
}

TEST(DeploySheet, FollowsADeploymentToItsEndAndRevealsTheChosenFolder)
{
    QTemporaryDir root;
    const QString destination = root.filePath("out");
    QDir().mkpath(destination);
    Sheet sheet(deployable("Lobby", media(root, 12)));
    sheet.answer = destination;

    // What the sheet shows at each step, read right after it redrew.
    QStringList percentages;
    QList<int> logScroll;
    QObject::connect(&sheet.manager(), &KioskDeployManager::deployProgressChanged, [&] {
        EXPECT_TRUE(sheet.shows(sheet.view->progressArea()));
        EXPECT_FALSE(sheet.shows(sheet.view->outcomeArea()));
        percentages << sheet.view->percentageLabel()->text();
    });
    QObject::connect(&sheet.manager(), &KioskDeployManager::deployLogChanged, [&] {
        EXPECT_EQ(sheet.view->logList()->count(), sheet.manager().deployLog().size());
        logScroll << sheet.view->logList()->verticalScrollBar()->value();
    });

    // The panel answers destination, so this press starts the deployment immediately.
    sheet.press();
    EXPECT_TRUE(sheet.manager().isDeploying());
    EXPECT_TRUE(sheet.shows(sheet.view->progressArea()));
    ASSERT_TRUE(sheet.finishes());

    EXPECT_EQ(percentages,
              QStringList({"Deploying... 10%", "Deploying... 20%", "Deploying... 30%",
                           "Deploying... 45%", "Deploying... 50%", "Deploying... 60%",
                           "Deploying... 70%", "Deploying... 75%", "Deploying... 76%",
                           "Deploying... 80%", "Deploying... 90%", "Deploying... 100%"}));
    // 23 lines in a list that shows a few, none of them scrolled to.
    EXPECT_EQ(sheet.view->logList()->count(), 23);
    EXPECT_EQ(sheet.view->logList()->item(0)->text(), "Validating project...");
    EXPECT_EQ(logScroll, QList<int>(23, 0));

    EXPECT_FALSE(sheet.shows(sheet.view->progressArea()));
    EXPECT_FALSE(sheet.shows(sheet.view->instructions()));
    EXPECT_TRUE(sheet.shows(sheet.view->outcomeLabel()));
    EXPECT_EQ(sheet.view->outcomeLabel()->text(), "Deployment completed successfully!");
    EXPECT_EQ(sheet.view->actionButton()->text(), "Reveal Folder");

    // After success the action reveals: the folder goes to the reveal callback and the panel is
    // not asked again.
    sheet.press();
    EXPECT_EQ(sheet.revealed, QStringList{destination});
    EXPECT_EQ(sheet.asked, 1);
    EXPECT_TRUE(QFileInfo(destination + "/Lobby.bundle/Contents/Resources/picture11.png").isFile());
}

TEST(DeploySheet, AFailureShowsItsTextAndTheNextAttemptStartsWithAnEmptyLog)
{
    QTemporaryDir root;
    const QString destination = root.filePath("out");
    QDir().mkpath(destination);
    // The image path is in the project but not on disk, so the first run fails on the missing
    // resource.
    const QString missing = root.filePath("media/later.png");
    Sheet sheet(deployable("Lobby", {missing}));
    sheet.answer = destination;

    sheet.press();
    ASSERT_TRUE(sheet.finishes());
    EXPECT_EQ(sheet.view->outcomeLabel()->text(),
              "Deployment failed: Resource not found: Image on screen 'Lobby'");
    EXPECT_EQ(sheet.view->outcomeLabel()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(sheet.shows(sheet.view->progressArea()));
    EXPECT_FALSE(sheet.shows(sheet.view->instructions()));
    EXPECT_EQ(sheet.view->actionButton()->text(), "Generate Content...");
    EXPECT_TRUE(sheet.view->actionButton()->isEnabled());
    EXPECT_EQ(sheet.view->logList()->count(), 1);

    ASSERT_TRUE(writeFile(missing, picture));
    // Once the file exists the same sheet is retried; the press clears the old log line before the
    // new run writes any.
    sheet.press();
    EXPECT_EQ(sheet.view->logList()->count(), 0);
    ASSERT_TRUE(sheet.finishes());
    EXPECT_EQ(sheet.view->outcomeLabel()->text(), "Deployment completed successfully!");
    EXPECT_EQ(sheet.view->logList()->count(), 12);
    EXPECT_EQ(sheet.view->logList()->item(0)->text(), "Validating project...");
}

TEST(DeploySheet, ClosingMidRunLeavesACompleteBundle)
{
    QTemporaryDir root;
    const QString destination = root.filePath("out");
    QDir().mkpath(destination);
    const QStringList images = media(root, 3);
    Sheet sheet(deployable("Lobby", images));
    sheet.answer = destination;
    // Delete-on-close plus a window-modal open(), so the Close click destroys the view while the
    // deployment is still running.
    sheet.view->setAttribute(Qt::WA_DeleteOnClose);
    sheet.view->open();

    sheet.press();
    ASSERT_TRUE(sheet.manager().isDeploying());
    QTest::mouseClick(sheet.view->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.view.isNull(); }));

    // Waits for every task on the global thread pool and then delivers queued events before the
    // files are checked.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    const QString bundle = destination + "/Lobby.bundle/Contents/";
    // Expected is the whole bundle: its plist, data file, the first and last of the three
    // pictures, and a README beside the bundle.
    for (const QString &file : {bundle + "Info.plist", bundle + "Resources/StalloraData.xml",
                                bundle + "Resources/picture0.png",
                                bundle + "Resources/picture2.png", destination + "/README.txt"})
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
}

TEST(DeploySheet, TheFolderPanelStartsBesideTheDocumentOrWhereTheLastDeploymentWent)
{
    // Home and defaults are temporary, so the remembered last folder starts empty and is shared
    // only among this test's sheets.
    TemporaryHome home;
    TemporaryDefaults defaults;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString projects = home.path() + "/Projects";
    const QString destination = home.path() + "/Out";
    for (const QString &folder : {documents, projects, destination})
        ASSERT_TRUE(QDir().mkpath(folder));

    // Where a new sheet's panel opens; answered, the sheet deploys there.
    const auto panelOpensIn = [](const QString &documentPath, const QString &answer = {}) {
        Sheet sheet(deployable("Lobby"));
        sheet.view->setDocumentPath(documentPath);
        sheet.answer = answer;
        sheet.press();
        if (!answer.isEmpty()) {
            EXPECT_TRUE(sheet.finishes());
        }
        return sheet.startFolders.value(0);
    };
    EXPECT_EQ(panelOpensIn(""), documents) << "untitled, nothing chosen yet";
    // Answered while untitled: the panel still opens in Documents, and the deployment to
    // destination is remembered for the next sheet.
    EXPECT_EQ(panelOpensIn("", destination), documents);
    EXPECT_EQ(panelOpensIn(""), destination) << "untitled: the folder chosen last";
    // A saved document's own folder wins over the remembered destination.
    EXPECT_EQ(panelOpensIn(projects + "/Lobby.kiosk"), projects) << "saved: the document's folder";
    ASSERT_TRUE(QDir(destination).removeRecursively());
    // A remembered folder that no longer exists falls back to Documents.
    EXPECT_EQ(panelOpensIn(""), documents) << "the folder chosen last was deleted";
}

TEST(DeploySheet, RevealFolderWithoutAFileManagerChangesNothingAndSaysWhyOnce)
{
    // Only the offscreen platform is sure to have no file manager to start, so other platforms
    // skip.
    if (QGuiApplication::platformName() != "offscreen")
        GTEST_SKIP() << "a real desktop might open a file manager";
    QTemporaryDir root;
    const QString destination = root.filePath("out");
    QDir().mkpath(destination);
    // The desktop's own file manager, which the offscreen platform cannot start.
    KioskDeployView view(deployable("Lobby"), nullptr,
                         [&](QWidget *, const QString &) { return destination; });
    view.show();
    // generateContent starts the deployment directly, without a button press; the panel lambda
    // answers destination.
    view.generateContent();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.deployManager()->isDeploying(); }, 20000));

    LogCapture log;
    // Revealing twice checks that the warning is logged once and that the sheet keeps its success
    // state and Reveal Folder action.
    view.revealFolder();
    view.revealFolder();
    QStringList warnings;
    for (const AppLogger::Record &record : log.records())
        if (record.level == AppLogger::Level::Warning)
            warnings << record.message;
    EXPECT_EQ(warnings, QStringList{"Reveal Folder could not show " + destination +
                                    ": no file manager could be started. Install xdg-utils and a "
                                    "file manager to use it."});
    EXPECT_EQ(view.deployManager()->deployStatus().kind, DeployStatus::Kind::success);
    EXPECT_EQ(view.actionButton()->text(), "Reveal Folder");
}

} // namespace
