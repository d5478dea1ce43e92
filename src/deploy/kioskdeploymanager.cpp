/*
 * Starts deployments and turns their reports into the manager's published properties. Both entry
 * points reset the state through start and read the settings on the calling thread. deploy then
 * runs a shared DeployJob on the global thread pool and relays its reports through queued
 * connections. deploySync runs the job in place and reports directly. After start, the state
 * changes only through applyProgress and applyResult, and applyResult ends the job by clearing
 * isDeploying.
 */
#include "deploy/kioskdeploymanager.h"

#include "deploy/deployjob.h"

#include <QThreadPool>

#include <memory>

void KioskDeployManager::deploy(const KioskProject &project, const QString &destinationFolder)
{
    start();
    // Made here: the job resolves media references, which may read the user defaults.
    auto job =
        std::make_shared<DeployJob>(project, destinationFolder, DeploySettings::fromUserDefaults());
    // The relay has no parent and belongs to the calling thread. Because `this` is the receiver of
    // both connections, Qt drops them if the manager is destroyed, and the job then runs on with
    // no listener.
    auto *relay = new DeployRelay;
    connect(relay, &DeployRelay::reportedProgress, this, &KioskDeployManager::applyProgress,
            Qt::QueuedConnection);
    connect(relay, &DeployRelay::reportedResult, this, &KioskDeployManager::applyResult,
            Qt::QueuedConnection);
    // The lambda holds the job through its shared pointer, so the job outlives this call.
    QThreadPool::globalInstance()->start([job, relay] {
        job->run(*relay);
        // Deleted on the main thread, after the reports already queued there.
        relay->deleteLater();
    });
}

bool KioskDeployManager::deploySync(const KioskProject &project, const QString &destinationFolder)
{
    start();
    // Reports go straight to the manager, on its own thread.
    class DirectReporter : public DeployReporter
    {
    public:
        explicit DirectReporter(KioskDeployManager *manager) : m_manager(manager) {}
        void progressReported(double progress, const QString &message) override
        {
            m_manager->applyProgress(progress, message);
        }
        void finished(const DeployResult &result) override { m_manager->applyResult(result); }

    private:
        KioskDeployManager *m_manager;
    } reporter(this);
    DeployJob job(project, destinationFolder, DeploySettings::fromUserDefaults());
    // The caller gets only the success flag. The properties change only through what the job
    // reports to `reporter` while it runs.
    return job.run(reporter).succeeded;
}

void KioskDeployManager::start()
{
    setIsDeploying(true);
    setDeployProgress(0);
    setDeployStatus({DeployStatus::Kind::deploying, {}});
    // Emits only when there is something to clear, so a first deployment sends no notification for
    // an empty log.
    if (!m_deployLog.isEmpty()) {
        m_deployLog.clear();
        emit deployLogChanged();
    }
}

void KioskDeployManager::applyProgress(double progress, const QString &message)
{
    setDeployProgress(progress);
    m_deployLog.append(message);
    emit deployLogChanged();
}

void KioskDeployManager::applyResult(const DeployResult &result)
{
    if (result.succeeded) {
        setDeployStatus({DeployStatus::Kind::success, {}});
        // Only a success moves destinationUrl; a failure leaves the URL of the previous bundle in
        // place.
        setDestinationUrl(QUrl::fromLocalFile(result.bundlePath));
    } else {
        setDeployStatus(DeployStatus::failed(result.errorDescription));
    }
    // Cleared last, so a listener that reacts to isDeploying already sees the final status and
    // URL.
    setIsDeploying(false);
}

void KioskDeployManager::setIsDeploying(bool deploying)
{
    if (m_isDeploying == deploying)
        return;
    m_isDeploying = deploying;
    emit isDeployingChanged();
}

void KioskDeployManager::setDeployProgress(double progress)
{
    if (m_deployProgress == progress)
        return;
    m_deployProgress = progress;
    emit deployProgressChanged();
}

void KioskDeployManager::setDeployStatus(const DeployStatus &status)
{
    // Unlike the other setters, this one has no equality check, so the deploying status set by
    // start notifies even when it was already deploying.
    m_deployStatus = status;
    emit deployStatusChanged();
}

void KioskDeployManager::setDestinationUrl(const QUrl &url)
{
    if (m_destinationUrl == url)
        return;
    m_destinationUrl = url;
    emit destinationUrlChanged();
}
