#pragma once

#include "deploy/deploymentresources.h"
#include "deploy/deploysettings.h"
#include "model/kioskproject.h"
#include "model/pathresolver.h"

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

// How a deployment ended.
struct DeployResult
{
    bool succeeded = false;
    // The bundle folder, after a success.
    QString bundlePath;
    // What the deploy sheet shows, after a failure.
    QString errorDescription;
};

Q_DECLARE_METATYPE(DeployResult)

// Receives a deployment's reports, on the thread that runs it: each step's progress and message
// in order, then the result once.
class DeployReporter
{
public:
    virtual ~DeployReporter() = default;
    virtual void progressReported(double progress, const QString &message) = 0;
    virtual void finished(const DeployResult &result) = 0;
};

// One deployment of a project into a destination folder: validation (with a look at every media
// file), the bundle folder and its property list, unique media names, the data file, the media
// copies and the ReadMe beside the bundle. A failure after the bundle folder was claimed takes
// the folder away again, so the player never finds a half-written bundle.
//
// Made on the main thread, which resolves the project's media references (bookmarks live in the
// user defaults) and opens access to the media; run() may then go on any thread and touches
// nothing but files and the reporter. Nothing in a report carries the deploy password.
class DeployJob
{
public:
    DeployJob(KioskProject project, QString destinationFolder, DeploySettings settings);
    ~DeployJob();
    DeployJob(const DeployJob &) = delete;
    DeployJob &operator=(const DeployJob &) = delete;

    // Runs once; the result is also handed to the reporter.
    DeployResult run(DeployReporter &reporter);

private:
    struct Failure;

    void validate() const;
    void copyResources(const QString &resourcesFolder, const UniqueNames &uniqueNames,
                       DeployReporter &reporter) const;
    QString mediaFile(const DeploymentResourceReference &reference) const;

    const KioskProject m_project;
    const QString m_destinationFolder;
    const DeploySettings m_settings;
    const MediaPaths m_paths;
    // Access to each media file by resolved path, open until run() ends; null where the file
    // cannot be reached.
    QHash<QString, std::shared_ptr<PathResolver::SecurityScopedResourceAccess>> m_access;
};

// A reporter that passes every report on as a signal. Living on the main thread and emitting
// from the worker, it lets queued connections deliver the reports there in the order they were
// made, and lets receivers go away at any time: their connections simply end.
class DeployRelay : public QObject, public DeployReporter
{
    Q_OBJECT

public:
    using QObject::QObject;

    void progressReported(double progress, const QString &message) override
    {
        emit reportedProgress(progress, message);
    }
    void finished(const DeployResult &result) override { emit reportedResult(result); }

signals:
    void reportedProgress(double progress, const QString &message);
    void reportedResult(const DeployResult &result);
};
