/*
 * Runs a build on the calling thread as a fixed series of progress reports. build resets the
 * published state, checks the project, and then sets the final status. Each step goes through
 * updateProgress, which feeds both the progress value and the log. The setters emit a signal only
 * when the value actually changes.
 */
#include "deploy/kioskbuildmanager.h"

#include "deploy/builderror.h"

#include <exception>

void KioskBuildManager::build(const KioskProject &project)
{
    setIsBuilding(true);
    setBuildProgress(0);
    setBuildStatus({BuildStatus::Kind::building, {}});
    // Emits only when there is something to clear, so the first build sends no notification for an
    // already empty log.
    if (!m_buildLog.isEmpty()) {
        m_buildLog.clear();
        emit buildLogChanged();
    }

    // Stays success unless one of the catches replaces it. The status is set once after the try,
    // so listeners see building followed by a single final status.
    BuildStatus outcome{BuildStatus::Kind::success, {}};
    try {
        updateProgress(0.1, QStringLiteral("Validating project..."));
        // A project without screens fails with progress left at 0.1, and the log holds only the
        // validation line.
        if (project.screens.isEmpty())
            throw BuildError(BuildError::Code::noScreens);
        updateProgress(0.5, QStringLiteral("Exporting project data..."));
        updateProgress(1.0, QStringLiteral("Build completed successfully!"));
    } catch (const LocalizedError &error) {
        outcome = BuildStatus::failed(error.errorDescription());
    } catch (const std::exception &error) {
        outcome = BuildStatus::failed(QString::fromUtf8(error.what()));
    } catch (...) {
        outcome = BuildStatus::failed(QStringLiteral("An unknown error occurred"));
    }
    // isBuilding drops only after the status is final, so a listener that reacts to it already
    // reads the outcome.
    setBuildStatus(outcome);
    setIsBuilding(false);
}

void KioskBuildManager::updateProgress(double progress, const QString &message)
{
    setBuildProgress(progress);
    m_buildLog.append(message);
    emit buildLogChanged();
}

void KioskBuildManager::setIsBuilding(bool building)
{
    if (m_isBuilding == building)
        return;
    m_isBuilding = building;
    emit isBuildingChanged();
}

void KioskBuildManager::setBuildProgress(double progress)
{
    if (m_buildProgress == progress)
        return;
    m_buildProgress = progress;
    emit buildProgressChanged();
}

void KioskBuildManager::setBuildStatus(const BuildStatus &status)
{
    if (m_buildStatus == status)
        return;
    m_buildStatus = status;
    emit buildStatusChanged();
}
