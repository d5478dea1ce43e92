#pragma once

#include "deploy/jobstatus.h"
#include "model/kioskproject.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

struct DeployResult;

// The state of the running or the last deployment.
using DeployStatus = JobStatus;

// Runs deployments for the deploy sheet and publishes their progress. Lives on the main thread;
// every property notifies when it changes, and deployStatus on every assignment.
class KioskDeployManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDeploying READ isDeploying NOTIFY isDeployingChanged)
    Q_PROPERTY(double deployProgress READ deployProgress NOTIFY deployProgressChanged)
    Q_PROPERTY(JobStatus deployStatus READ deployStatus NOTIFY deployStatusChanged)
    Q_PROPERTY(QStringList deployLog READ deployLog NOTIFY deployLogChanged)
    Q_PROPERTY(QUrl destinationUrl READ destinationUrl NOTIFY destinationUrlChanged)

public:
    using QObject::QObject;

    bool isDeploying() const { return m_isDeploying; }
    // 0 to 1: the last value reported.
    double deployProgress() const { return m_deployProgress; }
    DeployStatus deployStatus() const { return m_deployStatus; }
    // One line per progress report, as reported.
    QStringList deployLog() const { return m_deployLog; }
    // The bundle folder of the last successful deployment; empty before the first.
    QUrl destinationUrl() const { return m_destinationUrl; }

    // Deploys a copy of `project` into the folder at `destinationFolder` on the global thread
    // pool. The start state is set before this returns; the reports arrive in order through the
    // event loop. A manager that goes away meanwhile hears nothing more, and the job still runs
    // to its end.
    void deploy(const KioskProject &project, const QString &destinationFolder);
    // The same deployment on the calling thread; true when it succeeded.
    bool deploySync(const KioskProject &project, const QString &destinationFolder);

signals:
    void isDeployingChanged();
    void deployProgressChanged();
    void deployStatusChanged();
    void deployLogChanged();
    void destinationUrlChanged();

private:
    void start();
    void applyProgress(double progress, const QString &message);
    void applyResult(const DeployResult &result);

    void setIsDeploying(bool deploying);
    void setDeployProgress(double progress);
    void setDeployStatus(const DeployStatus &status);
    void setDestinationUrl(const QUrl &url);

    bool m_isDeploying = false;
    double m_deployProgress = 0;
    DeployStatus m_deployStatus;
    QStringList m_deployLog;
    QUrl m_destinationUrl;
};
