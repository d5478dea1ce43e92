/*
 * Runs one deployment: it checks the project, builds a bundle in a hidden working folder, writes
 * the project data there and copies each referenced media file into it, then publishes the bundle
 * under its final name and writes a readme. The constructor resolves every resource reference once
 * into access entries keyed by path. Later steps look sources up there and look at each file
 * afresh. Every failure is thrown as a Failure carrying the user's text up to run, which removes
 * whatever had been built and hands the result to the reporter.
 */
#include "deploy/deployjob.h"

#include "deploy/deploybundle.h"
#include "deploy/deployerror.h"
#include "deploy/deploymentdatafile.h"
#include "deploy/deploymentreadme.h"
#include "deploy/mediacopy.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>

// The exception the steps throw; run is where it is caught, and its text becomes the result's
// error description.
struct DeployJob::Failure
{
    QString description;
};

namespace {

// Only what the referring components can show goes into a bundle: a document naming a private
// file (a key, a password list) as its picture gets the same refusal as for a missing one.
bool isShowable(const QString &path, const DeploymentResourceReference &reference)
{
    if (reference.shownAsImage) {
        QImageReader reader(path);
        const QSize size = reader.size();
        if (!reader.canRead() || !size.isValid() || size.isEmpty() ||
            qint64(size.width()) * size.height() * 4 > PathResolver::maxImageBytes)
            return false;
    }
    if (reference.shownAsVideo) {
        // The player plays sound alone as well as pictures.
        const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
        if (!type.name().startsWith(u"video/") && !type.name().startsWith(u"audio/"))
            return false;
    }
    return true;
}

} // namespace

DeployJob::DeployJob(KioskProject project, QString destinationFolder, DeploySettings settings)
    : m_project(std::move(project)), m_destinationFolder(std::move(destinationFolder)),
      m_settings(std::move(settings)), m_paths(m_project)
{
    // Resolution happens once here; mediaFile looks entries up by the resolved path, or by the
    // stored path when a reference has none.
    for (const auto &reference : DeploymentResources::collectResourceReferences(m_project, m_paths))
        m_access.insert(*reference.resolvedPath,
                        PathResolver::resolveWithAccess(reference.storedPath));
}

DeployJob::~DeployJob() = default;

void DeployJob::validate() const
{
    // The checks run in this order, so a project lacking both name and password reports only the
    // name.
    if (m_project.metadata.name.isEmpty())
        throw Failure{DeployError(DeployError::Code::invalidProjectName).description()};
    if (m_project.settings.deployPassword.isEmpty())
        throw Failure{DeployError(DeployError::Code::missingPassword).description()};
    if (m_project.screens.isEmpty())
        throw Failure{DeployError(DeployError::Code::noScreens).description()};
    // Each reference goes through mediaFile so that a missing or unshowable resource fails before
    // any folder is created.
    for (const auto &reference : DeploymentResources::collectResourceReferences(m_project, m_paths))
        mediaFile(reference);
}

// The regular file to copy for a reference, looked at afresh: a folder, device or FIFO, or
// nothing at all, counts as missing.
QString DeployJob::mediaFile(const DeploymentResourceReference &reference) const
{
    // A reference with no entry gives an empty access, and so an empty path that counts as
    // missing.
    const auto access = m_access.value(reference.resolvedPath.value_or(reference.storedPath));
    const QString path = access ? access->url.toLocalFile() : QString();
    if (path.isEmpty() || !QFileInfo(path).isFile() || !isShowable(path, reference))
        throw Failure{DeployError::missingResource(reference.description).description()};
    return path;
}

void DeployJob::copyResources(const QString &resourcesFolder, const UniqueNames &uniqueNames,
                              DeployReporter &reporter) const
{
    const auto references = DeploymentResources::collectResourceReferences(m_project, m_paths);
    // Copying reports between 0.75 and 0.8; each copied file reports 0.76.
    reporter.progressReported(0.75, u"Found " + QString::number(references.size()) +
                                        u" resources to copy");
    const QDir resources(resourcesFolder);
    for (const auto &reference : references) {
        const QString source = mediaFile(reference);
        // Keyed like m_access; a source without a chosen name keeps its own last path component.
        const QString name = uniqueNames.value(reference.resolvedPath.value_or(source),
                                               DeploymentResources::lastPathComponent(source));
        const QString destination = resources.filePath(name);
        QFile::remove(destination);
        QString error;
        // The first copy that fails stops the whole deployment.
        if (!MediaCopy::copy(source, destination, &error))
            throw Failure{error};
        reporter.progressReported(0.76, u"Copied: " + name);
    }
    reporter.progressReported(0.8, QStringLiteral("Resources copied successfully"));
}

DeployResult DeployJob::run(DeployReporter &reporter)
{
    // Declared outside the try so that the catch sees what was built; its destructor closes the
    // working folder's lock when run returns.
    DeployBundle::Folders folders;
    DeployResult result;
    try {
        reporter.progressReported(0.1, QStringLiteral("Validating project..."));
        validate();

        reporter.progressReported(0.2, QStringLiteral("Preparing bundle structure..."));
        QString error;
        // After a failure here folders.working may already be set, and the catch removes that
        // folder.
        if (!DeployBundle::create(m_destinationFolder, m_project, &folders, &error))
            throw Failure{error};
        reporter.progressReported(0.3, u"Bundle created: " + QFileInfo(folders.bundle).fileName());

        reporter.progressReported(
            0.45, QStringLiteral("Indexing resources and resolving name collisions..."));
        // Computed once and shared by the data file and the copy, so the names the data file
        // refers to are the names the files get.
        const UniqueNames uniqueNames =
            DeploymentResources::uniqueResourceNames(m_project, m_paths);

        reporter.progressReported(0.5, QStringLiteral("Exporting project data..."));
        const QString dataFile =
            QDir(folders.resources).filePath(DeploymentResources::dataFileName.toString());
        const QByteArray data =
            DeploymentDataFile::generate(m_project, uniqueNames, m_paths).toUtf8();
        // A bundle whose data file would be refused unread is no bundle.
        if (data.size() > maxDeployedDataFileBytes)
            throw Failure{DeployError::dataFileTooLarge(data.size()).description()};
        if (const int failure = WholeFile::write(dataFile, data, WholeFile::Existing::replaced))
            throw Failure{qt_error_string(failure)};
        reporter.progressReported(0.6, QStringLiteral("Project data exported successfully"));

        reporter.progressReported(0.7, QStringLiteral("Copying resources..."));
        copyResources(folders.resources, uniqueNames, reporter);

        reporter.progressReported(0.9, QStringLiteral("Finalizing deployment..."));
        // Publishing comes only after every file is in place, so a final name only ever shows a
        // whole bundle.
        if (!DeployBundle::publish(&folders, &error))
            throw Failure{error};
        // A readme failure after publishing sends the catch to remove the published bundle as
        // well.
        if (!DeploymentReadme::write(m_project, folders.bundle, m_settings, &error))
            throw Failure{error};
        reporter.progressReported(1.0, QStringLiteral("Deployment completed successfully!"));

        result = {.succeeded = true, .bundlePath = folders.bundle};
    } catch (const Failure &failure) {
        result = {.errorDescription = failure.description};
        // The player must never find a half-written bundle.
        const QString built = folders.published ? folders.bundle : folders.working;
        // Empty when create failed before claiming a folder, and then nothing is removed.
        if (!built.isEmpty() && !QDir(built).removeRecursively())
            result.errorDescription += u" The incomplete bundle could not be removed: " + built;
    }
    // The access entries are dropped once the job is done, whether it succeeded or failed.
    m_access.clear();
    reporter.finished(result);
    return result;
}
