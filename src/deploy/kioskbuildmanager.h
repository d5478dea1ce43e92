#pragma once

#include "deploy/jobstatus.h"
#include "model/kioskproject.h"

#include <QObject>
#include <QStringList>

// The state of the running or the last build.
using BuildStatus = JobStatus;

// Runs builds for the build sheet and publishes their progress. Lives on the main thread; every
// property notifies only when it changes, the log on every line appended.
class KioskBuildManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isBuilding READ isBuilding NOTIFY isBuildingChanged)
    Q_PROPERTY(double buildProgress READ buildProgress NOTIFY buildProgressChanged)
    Q_PROPERTY(JobStatus buildStatus READ buildStatus NOTIFY buildStatusChanged)
    Q_PROPERTY(QStringList buildLog READ buildLog NOTIFY buildLogChanged)

public:
    using QObject::QObject;

    bool isBuilding() const { return m_isBuilding; }
    // 0 to 1: the last value reported.
    double buildProgress() const { return m_buildProgress; }
    BuildStatus buildStatus() const { return m_buildStatus; }
    // One line per progress report, as reported.
    QStringList buildLog() const { return m_buildLog; }

    // Checks `project` and reports each step; writes nothing. Runs to its end before returning:
    // no step waits. Every failure ends in the failed status, none leaves this function.
    void build(const KioskProject &project);
    // Sets the progress and appends `message` to the log, a repeated line included.
    void updateProgress(double progress, const QString &message);

signals:
    void isBuildingChanged();
    void buildProgressChanged();
    void buildStatusChanged();
    void buildLogChanged();

private:
    void setIsBuilding(bool building);
    void setBuildProgress(double progress);
    void setBuildStatus(const BuildStatus &status);

    bool m_isBuilding = false;
    double m_buildProgress = 0;
    BuildStatus m_buildStatus;
    QStringList m_buildLog;
};
