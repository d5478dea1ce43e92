#include "model/stalloradocument.h"

#include "model/fileerror.h"
#include "model/projectjson.h"
#include "model/regularfile.h"
#include "model/stalloraerror.h"
#include "platform/applogger.h"
#include "platform/wholefile.h"

#include <cerrno>

namespace {

const QString untitledProjectName = QStringLiteral("Untitled Project");

// A name that is blank after trimming becomes "Untitled Project"; any other name is kept
// exactly as it is, surrounding blanks included.
void applyNameRule(KioskProject &project)
{
    if (project.metadata.name.trimmed().isEmpty())
        project.metadata.name = untitledProjectName;
}

} // namespace

const QString StalloraDocument::contentType = QStringLiteral("com.quintrel.stallora.project");
const QString StalloraDocument::fileExtension = QStringLiteral("kiosk");

QStringList StalloraDocument::readableContentTypes()
{
    return {contentType};
}

QStringList StalloraDocument::writableContentTypes()
{
    return readableContentTypes();
}

StalloraDocument StalloraDocument::newDocument()
{
    return StalloraDocument{KioskProject::init(), VersionCompatibility::compatible(), false};
}

StalloraDocument StalloraDocument::read(const std::optional<QByteArray> &regularFileContents)
{
    if (!regularFileContents)
        throw FileError(FileError::Code::fileReadCorruptFile, {});

    KioskProject project;
    try {
        project = ProjectJson::decode<KioskProject>(*regularFileContents);
    } catch (const JsonCodingError &error) {
        const QString description = error.errorDescription();
        AppLogger::shared().error(QStringLiteral("Failed to decode project JSON: ") + description);
        throw StalloraError::fileReadError(
            QStringLiteral("The project file could not be decoded and was not modified. Open a "
                           "backup or contact support with the original file. Details: ") +
            description);
    }
    applyNameRule(project);
    // A file edited by hand, merged or written by another tool may repeat an identifier, which
    // the editor finds its screens and components by; the repeats are renewed here, where every
    // reader of a file passes. The file itself changes only when the document is saved.
    if (const qsizetype renewed = project.renewRepeatedIdentifiers())
        AppLogger::shared().warning(
            QStringLiteral("Gave new identifiers to %1 screens and components whose identifier "
                           "repeated an earlier one")
                .arg(renewed));
    return StalloraDocument{std::move(project), VersionCompatibility::compatible(), true};
}

StalloraDocument StalloraDocument::readFile(const QString &path)
{
    QString description;
    RegularFile::Failure failure = RegularFile::Failure::Other;
    const std::optional<QByteArray> contents = RegularFile::read(path, &description, &failure);
    if (contents)
        return read(contents);

    FileError::Code code = FileError::Code::fileReadUnknown;
    switch (failure) {
    case RegularFile::Failure::NotRegular:
        // What the platform reports for something without regular-file contents; not logged.
        code = FileError::Code::fileReadCorruptFile;
        break;
    case RegularFile::Failure::NotFound:
        code = FileError::Code::fileReadNoSuchFile;
        break;
    case RegularFile::Failure::NoPermission:
        code = FileError::Code::fileReadNoPermission;
        break;
    case RegularFile::Failure::Other:
        break;
    }
    throw FileError(code, path, description);
}

QByteArray StalloraDocument::fileContents() const
{
    KioskProject copy = project;
    copy.metadata.modified = Instant::now();
    applyNameRule(copy);
    return ProjectJson::encode(copy);
}

void StalloraDocument::writeFile(const QString &path) const
{
    // Encode before touching the file, so an unencodable project leaves it as it was.
    const QByteArray contents = fileContents();

    const int failure = WholeFile::write(path, contents, WholeFile::Existing::updated);
    if (failure == 0)
        return;
    FileError::Code code = FileError::Code::fileWriteUnknown;
    switch (failure) {
    case ENOSPC:
    case EDQUOT:
        code = FileError::Code::fileWriteOutOfSpace;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        code = FileError::Code::fileWriteNoPermission;
        break;
    }
    throw FileError(code, path, qt_error_string(failure));
}
