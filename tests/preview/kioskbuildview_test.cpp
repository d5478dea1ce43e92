/*
 * Drives a KioskBuildView sheet and its KioskBuildManager through a fresh start, a successful
 * build, a failing build followed by another, and a sheet closed before its build began. Tests
 * press the build button with a real mouse click, pump the event loop until the manager reports an
 * outcome, and read the widgets from the manager's signal handlers while the build runs.
 */
#include "preview/kioskbuildview.h"

#include "deploy/kioskbuildmanager.h"
#include "previewtestsupport.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown sheet for `project`.
struct Sheet
{
    explicit Sheet(const KioskProject &project) : view(new KioskBuildView(project))
    {
        view->show();
    }
    // view is a QPointer, so if the sheet already deleted itself this deletes nothing.
    ~Sheet() { delete view; }

    KioskBuildManager &manager() const { return *view->buildManager(); }
    bool shows(QWidget *widget) const { return widget->isVisibleTo(view); }
    void press() const { QTest::mouseClick(view->buildButton(), Qt::LeftButton); }
    // The build starts only once the click returns to the event loop, so not building is also true
    // before it starts; requiring a status other than idle as well makes this wait for an outcome,
    // within qWaitFor's default five seconds.
    bool finishes() const
    {
        return QTest::qWaitFor([&] {
            return manager().buildStatus().kind != BuildStatus::Kind::idle &&
                   !manager().isBuilding();
        });
    }

    QPointer<KioskBuildView> view;
};

KioskProject oneScreen()
{
    return PreviewTest::project({PreviewTest::screen(1024, 768)});
}

TEST(BuildSheet, StartsReadyWithNoLogAndBuildsOnlyOnceBackInTheEventLoop)
{
    Sheet sheet(oneScreen());
    EXPECT_EQ(sheet.view->size(), QSize(500, 400));
    EXPECT_EQ(sheet.view->statusLabel()->text(), "Ready to build your kiosk application");
    EXPECT_EQ(sheet.view->statusLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(sheet.shows(sheet.view->statusLabel()));
    EXPECT_FALSE(sheet.shows(sheet.view->progressArea()));
    EXPECT_EQ(sheet.view->logList()->count(), 0);
    EXPECT_EQ(sheet.view->buildButton()->text(), "Build Application");
    EXPECT_TRUE(sheet.view->buildButton()->isEnabled());
    // Return in the sheet presses neither button.
    EXPECT_FALSE(sheet.view->buildButton()->autoDefault());
    EXPECT_FALSE(sheet.view->closeButton()->autoDefault());

    sheet.press();
    // Right after the click the status is still idle: the build is queued, not started.
    EXPECT_EQ(sheet.manager().buildStatus().kind, BuildStatus::Kind::idle);
    ASSERT_TRUE(sheet.finishes());
    EXPECT_EQ(sheet.manager().buildStatus().kind, BuildStatus::Kind::success);
}

TEST(BuildSheet, FollowsABuildToItsSuccess)
{
    Sheet sheet(oneScreen());

    // What the sheet shows at each step, read right after it redrew.
    QStringList percentages;
    QList<int> bar;
    QObject::connect(&sheet.manager(), &KioskBuildManager::buildProgressChanged, [&] {
        EXPECT_TRUE(sheet.shows(sheet.view->progressArea()));
        EXPECT_FALSE(sheet.shows(sheet.view->outcomeArea()));
        percentages << sheet.view->percentageLabel()->text();
        bar << sheet.view->progressBar()->value();
    });
    QObject::connect(&sheet.manager(), &KioskBuildManager::buildLogChanged, [&] {
        EXPECT_EQ(sheet.view->logList()->count(), sheet.manager().buildLog().size());
    });

    sheet.press();
    ASSERT_TRUE(sheet.finishes());

    EXPECT_EQ(percentages, QStringList({"Building... 10%", "Building... 50%", "Building... 100%"}));
    // The bar counts in tenths of a percent, showing 10% as 100 and 100% as 1000.
    EXPECT_EQ(bar, QList<int>({100, 500, 1000}));
    EXPECT_FALSE(sheet.shows(sheet.view->progressArea()));
    EXPECT_TRUE(sheet.shows(sheet.view->statusLabel()));
    EXPECT_EQ(sheet.view->statusLabel()->text(), "Build completed successfully!");
    EXPECT_TRUE(sheet.view->buildButton()->isEnabled());
    ASSERT_EQ(sheet.view->logList()->count(), 3);
    EXPECT_EQ(sheet.view->logList()->item(2)->text(), "Build completed successfully!");
}

TEST(BuildSheet, AFailureShowsItsTextAndTheNextBuildStartsWithAnEmptyLog)
{
    // A project with no screens fails validation, which produces the expected failure text.
    Sheet sheet(PreviewTest::project({}));
    sheet.press();
    ASSERT_TRUE(sheet.finishes());
    EXPECT_EQ(sheet.view->statusLabel()->text(),
              "Build failed: Project must have at least one screen");
    EXPECT_TRUE(sheet.shows(sheet.view->statusLabel()));
    EXPECT_FALSE(sheet.shows(sheet.view->progressArea()));
    EXPECT_TRUE(sheet.view->buildButton()->isEnabled());
    EXPECT_EQ(sheet.view->logList()->count(), 1);

    // The lines shown after each change of the log: the old line goes before the new one comes.
    QList<int> shown;
    // Connected only after the first build, so the counts record the second build clearing its log
    // (0) and then its first line (1).
    QObject::connect(&sheet.manager(), &KioskBuildManager::buildLogChanged,
                     [&] { shown << sheet.view->logList()->count(); });
    sheet.press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown, QList<int>({0, 1}));
    EXPECT_EQ(sheet.view->logList()->item(0)->text(), "Validating project...");
}

TEST(BuildSheet, ASheetClosedBeforeItsBuildBeganLeavesNothingToRun)
{
    auto *view = new KioskBuildView(oneScreen());
    // Delete-on-close makes close() destroy the sheet after the click has queued its build; the
    // QPointer turning null confirms the deletion, and the final processEvents delivers anything
    // still queued, so a build start aimed at the deleted sheet would run inside this test.
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->open();
    QTest::mouseClick(view->buildButton(), Qt::LeftButton);
    QPointer<KioskBuildView> watched = view;
    view->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }));
    QCoreApplication::processEvents();
}

} // namespace
