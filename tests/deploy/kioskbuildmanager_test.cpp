/*
 * Tests for KioskBuildManager's build run. They check the order of its change notifications, the
 * state it is left in after success or a failed validation, how an exception thrown by a listener
 * ends the build, and that updateProgress always appends to the log. The record helper turns each
 * notification into a short string, read from the manager's getters at the moment of the signal,
 * so whole sequences can be compared. The first test reuses one manager for three builds, which
 * shows that each build resets progress, log and status before it starts its steps.
 */
#include "deploy/kioskbuildmanager.h"

#include "deploy/builderror.h"
#include "deploytestsupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records every notification of the manager, in the order heard, with the value it announces.
void record(KioskBuildManager &m, QStringList &heard)
{
    // The describe callback runs inside the signal handler, so each string shows the value after
    // the change, not before it.
    const auto on = [&](auto signal, auto describe) {
        QObject::connect(&m, signal, [&heard, describe] { heard.append(describe()); });
    };
    on(&KioskBuildManager::isBuildingChanged,
       [&m] { return QString("building %1").arg(m.isBuilding()); });
    on(&KioskBuildManager::buildProgressChanged,
       [&m] { return QString("progress %1").arg(m.buildProgress()); });
    on(&KioskBuildManager::buildStatusChanged, [&m] {
        // The kind is written as its integer. In the sequences below, 1 follows the start of a
        // build, 2 is the success status and 3 is a failure carrying its message.
        return QString("status %1 %2").arg(int(m.buildStatus().kind)).arg(m.buildStatus().message);
    });
    on(&KioskBuildManager::buildLogChanged, [&m] {
        // Only the newest entry is written, and "-" stands for an emptied log, so the reset at the
        // start of a later build shows up as "log -".
        return "log " + (m.buildLog().isEmpty() ? QString("-") : m.buildLog().constLast());
    });
}

// The shared test project with every screen removed, which validation rejects.
KioskProject withoutScreens()
{
    KioskProject project = DeployTest::project();
    project.screens.clear();
    return project;
}

// Expected both as the failed status's message and as the description of BuildError's noScreens
// code.
const QString noScreens = "Project must have at least one screen";

TEST(BuildManager, EachBuildNotifiesEveryChangeInOrderAndTheNextStartsAfresh)
{
    KioskBuildManager manager;
    QStringList heard;
    record(manager, heard);
    QSignalSpy statuses(&manager, &KioskBuildManager::buildStatusChanged);
    QSignalSpy logs(&manager, &KioskBuildManager::buildLogChanged);

    manager.build(DeployTest::project());
    // The busy flag comes before the status and goes after it: the sheet's outcome area never
    // sees a build under way. Progress 0 and the empty log are no change on a fresh manager.
    EXPECT_EQ(heard,
              QStringList({"building 1", "status 1 ", "progress 0.1", "log Validating project...",
                           "progress 0.5", "log Exporting project data...", "progress 1",
                           "log Build completed successfully!", "status 2 ", "building 0"}));
    // Status changes twice, once at the start and once at the end, and the log changes once for
    // each of the three steps.
    EXPECT_EQ(statuses.count(), 2);
    EXPECT_EQ(logs.count(), 3);
    EXPECT_EQ(manager.buildStatus(), BuildStatus{BuildStatus::Kind::success});
    EXPECT_EQ(manager.buildLog(), QStringList({"Validating project...", "Exporting project data...",
                                               "Build completed successfully!"}));

    heard.clear();
    // The previous build left progress at 1 and a full log, so resetting them is now a real change
    // and both are announced, between the busy flag and the status. The failure comes straight
    // after validation, with no 0.5 step.
    manager.build(withoutScreens());
    EXPECT_EQ(heard,
              QStringList({"building 1", "progress 0", "status 1 ", "log -", "progress 0.1",
                           "log Validating project...", "status 3 " + noScreens, "building 0"}));

    // A repeated failure is a new build all the same: it still announces every change.
    heard.clear();
    manager.build(withoutScreens());
    // The status goes from failed to building and back, and progress and log are reset again, so
    // all eight notifications recur. Index 6 is the failure.
    EXPECT_EQ(heard.size(), 8);
    EXPECT_EQ(heard.at(6), "status 3 " + noScreens);
}

TEST(BuildManager, AProjectWithoutScreensFailsAtValidation)
{
    KioskBuildManager manager;
    manager.build(withoutScreens());

    EXPECT_EQ(manager.buildStatus(), BuildStatus::failed(noScreens));
    EXPECT_FALSE(manager.isBuilding());
    // Progress stays at the validation step's 0.1 and the log holds only that step, because the
    // build stops there.
    EXPECT_EQ(manager.buildProgress(), 0.1);
    EXPECT_EQ(manager.buildLog(), QStringList{"Validating project..."});
    EXPECT_EQ(BuildError(BuildError::Code::noScreens).errorDescription(), noScreens);
}

TEST(BuildManager, AFailureInAnyStepEndsTheBuildInsteadOfLeavingIt)
{
    struct Case
    {
        std::function<void()> fail;
        QString message;
    };
    // A std::exception gives its what() text, a BuildError gives its description, and anything
    // else thrown gives the generic message.
    const Case cases[] = {
        {[] { throw std::runtime_error("disk on fire"); }, "disk on fire"},
        {[] { throw BuildError(BuildError::Code::noScreens); }, noScreens},
        {[] { throw 42; }, "An unknown error occurred"},
    };
    for (const Case &c : cases) {
        KioskBuildManager manager;
        // Something listening to the log fails while the project data is exported.
        QObject::connect(&manager, &KioskBuildManager::buildLogChanged, [&] {
            // A log of size 2 means "Exporting project data..." has just been appended. The throw
            // therefore leaves the signal emission inside build(), after progress has reached 0.5.
            if (manager.buildLog().size() == 2)
                c.fail();
        });
        // build() has to catch every kind of throw itself and turn it into a failed status, with
        // the busy flag cleared.
        EXPECT_NO_THROW(manager.build(DeployTest::project()));
        EXPECT_EQ(manager.buildStatus(), BuildStatus::failed(c.message));
        EXPECT_FALSE(manager.isBuilding());
        EXPECT_EQ(manager.buildProgress(), 0.5);
    }
}

TEST(BuildManager, AProgressReportAppendsEvenWhenNothingElseChanges)
{
    KioskBuildManager manager;
    QSignalSpy progress(&manager, &KioskBuildManager::buildProgressChanged);
    QSignalSpy logs(&manager, &KioskBuildManager::buildLogChanged);

    // The first call moves progress from 0 to 0.5. The second leaves it at 0.5, so only one
    // progress notification is expected, while each call appends a log line and notifies.
    manager.updateProgress(0.5, "Step");
    manager.updateProgress(0.5, "Step");

    EXPECT_EQ(progress.count(), 1);
    EXPECT_EQ(logs.count(), 2);
    EXPECT_EQ(manager.buildLog(), QStringList({"Step", "Step"}));
}

} // namespace
