/*
 * Tests for KioskDeployManager. They check that the threaded deploy() and the blocking
 * deploySync() give the same notification sequence, that a failed later deployment keeps the
 * previous destination URL, and that a job already running still writes its output after the
 * manager is deleted. The fixture owns a temporary root where output folders and media files are
 * created. The record helper turns each notification into a string read from the manager at that
 * moment, the same way as in the build manager tests.
 */
#include "deploy/kioskdeploymanager.h"

#include "deploytestsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

using namespace DeployTest;

// Records every notification of the manager, in the order heard, with the value it announces.
void record(KioskDeployManager &m, QStringList &heard)
{
    const auto on = [&](auto signal, auto describe) {
        QObject::connect(&m, signal, [&heard, describe] { heard.append(describe()); });
    };
    on(&KioskDeployManager::isDeployingChanged,
       [&m] { return QString("deploying %1").arg(m.isDeploying()); });
    on(&KioskDeployManager::deployProgressChanged,
       [&m] { return QString("progress %1").arg(m.deployProgress()); });
    on(&KioskDeployManager::deployStatusChanged,
       [&m] { return QString("status %1").arg(int(m.deployStatus().kind)); });
    on(&KioskDeployManager::deployLogChanged, [&m] {
        return "log " + (m.deployLog().isEmpty() ? QString("-") : m.deployLog().constLast());
    });
    on(&KioskDeployManager::destinationUrlChanged,
       [&m] { return "destination " + m.destinationUrl().fileName(); });
}

// The root temporary folder, and everything created in it, goes away when each test ends.
class DeployManager : public ::testing::Test
{
protected:
    // Creates the named subfolder under the root, along with any missing parents, and returns its
    // path.
    QString folder(const QString &name) const
    {
        const QString path = root.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    // Two media files with the same file name in different folders. The bundle has to store them
    // under distinct names; the second appears as pic-2.png, as checked at the end of this file.
    KioskProject withMedia()
    {
        const QString a = root.filePath("media/a/pic.png"), b = root.filePath("media/b/pic.png");
        EXPECT_TRUE(writeFile(a, mediaBytes(a, "a")));
        EXPECT_TRUE(writeFile(b, mediaBytes(b, "b")));
        return projectShowing({a, b});
    }

    QTemporaryDir root;
};

TEST_F(DeployManager, ThreadedAndSynchronousDeploymentsNotifyTheSameSequence)
{
    const KioskProject project = withMedia();
    // Each run gets its own manager and its own destination folder, so the two runs share no
    // output and no state.
    const auto notificationsOf = [&](bool threaded) {
        KioskDeployManager manager;
        QStringList heard;
        record(manager, heard);
        QSignalSpy statuses(&manager, &KioskDeployManager::deployStatusChanged);
        const QString destination = folder(threaded ? "threaded" : "sync");
        if (threaded) {
            manager.deploy(project, destination);
            // The start state is in place before deploy() returns.
            EXPECT_TRUE(manager.isDeploying());
            EXPECT_EQ(manager.deployStatus().kind, DeployStatus::Kind::deploying);
            // The worker's notifications have to be delivered through the event loop, so qWaitFor
            // keeps it running until the busy flag clears, for at most ten seconds.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !manager.isDeploying(); }, 10000));
        } else {
            EXPECT_TRUE(manager.deploySync(project, destination));
        }
        EXPECT_EQ(statuses.count(), 2);
        EXPECT_EQ(manager.deployStatus(), DeployStatus{DeployStatus::Kind::success});
        // The destination URL points at the bundle folder inside the chosen destination, not at
        // the destination itself.
        EXPECT_EQ(manager.destinationUrl(), QUrl::fromLocalFile(destination + "/Lobby.bundle"));
        return heard;
    };

    const QStringList synchronous = notificationsOf(false);
    const QStringList threaded = notificationsOf(true);
    // Equal lists mean the threaded path delivers its notifications in the same order as the
    // synchronous one.
    EXPECT_EQ(threaded, synchronous);
    // Start (2), thirteen reports with one repeated progress value (25), end (3).
    EXPECT_EQ(synchronous.size(), 30);
    EXPECT_EQ(synchronous.mid(0, 4), QStringList({"deploying 1", "status 1", "progress 0.1",
                                                  "log Validating project..."}));
    // The destination URL is announced after the success status and before the busy flag clears.
    EXPECT_EQ(synchronous.mid(synchronous.size() - 3),
              QStringList({"status 2", "destination Lobby.bundle", "deploying 0"}));
}

TEST_F(DeployManager, ALaterDeploymentStartsAfreshAndKeepsTheLastBundleUntilItSucceeds)
{
    KioskDeployManager manager;
    const QString destination = folder("out");
    ASSERT_TRUE(manager.deploySync(project(), destination));
    const QUrl first = manager.destinationUrl();

    QSignalSpy statuses(&manager, &KioskDeployManager::deployStatusChanged);
    KioskProject broken = project();
    // An empty deploy password makes validation fail with the message checked below.
    broken.settings.deployPassword.clear();
    EXPECT_FALSE(manager.deploySync(broken, destination));

    EXPECT_EQ(statuses.count(), 2);
    EXPECT_EQ(manager.deployStatus(), DeployStatus::failed("Deploy password is required"));
    // The earlier deployment's log and progress were reset, so only the validation step remains.
    EXPECT_EQ(manager.deployLog(), QStringList{"Validating project..."});
    EXPECT_EQ(manager.deployProgress(), 0.1);
    EXPECT_FALSE(manager.isDeploying());
    // A failed deployment leaves the URL of the last successful bundle in place.
    EXPECT_EQ(manager.destinationUrl(), first);
}

TEST_F(DeployManager, JobRunsToItsEndWhenTheManagerGoesAway)
{
    const QString destination = folder("out");
    auto *manager = new KioskDeployManager;
    manager->deploy(withMedia(), destination);
    // The manager is deleted while its job may still be queued or running on the global thread
    // pool.
    delete manager;

    // Waiting for the pool lets the job finish. Processing events and deferred deletions then
    // delivers anything it posted and destroys objects scheduled with deleteLater before the test
    // ends.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Both the ReadMe and the renamed second media file exist, so the job ran to its end without
    // the manager.
    EXPECT_TRUE(QFileInfo(destination + "/README.txt").isFile());
    EXPECT_TRUE(QFileInfo(destination + "/Lobby.bundle/Contents/Resources/pic-2.png").isFile());
}

} // namespace
