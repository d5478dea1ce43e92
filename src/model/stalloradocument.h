#pragma once

#include "model/kioskproject.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// Whether a document suits this version of the application. Only `compatible` occurs today:
// reading and New set it, and nothing compares versions yet. It is never stored.
class VersionCompatibility
{
public:
    enum class Case
    {
        compatible,
        newerAppVersion,
        incompatibleDocumentVersion
    };

    static VersionCompatibility compatible() { return {Case::compatible, {}}; }
    static VersionCompatibility newerAppVersion(QString version)
    {
        return {Case::newerAppVersion, std::move(version)};
    }
    static VersionCompatibility incompatibleDocumentVersion(QString version)
    {
        return {Case::incompatibleDocumentVersion, std::move(version)};
    }

    Case kind() const { return m_case; }
    const QString &version() const { return m_version; }

    friend bool operator==(const VersionCompatibility &a, const VersionCompatibility &b)
    {
        return a.m_case == b.m_case && a.m_version == b.m_version;
    }

private:
    VersionCompatibility(Case c, QString version) : m_case(c), m_version(std::move(version)) {}

    Case m_case;
    QString m_version;
};

// One open project file: the project, which alone is stored, and what the window needs to know
// about where it came from.
struct StalloraDocument
{
    KioskProject project;
    VersionCompatibility versionCompatibility = VersionCompatibility::compatible();
    // True when the document was made by reading a file; never changes afterwards.
    bool isLoadedFromDisk = false;

    // The exported document type, the one type read and written.
    static const QString contentType;
    static const QString fileExtension;
    static QStringList readableContentTypes();
    static QStringList writableContentTypes();

    // What New makes: the default project, not read from disk.
    static StalloraDocument newDocument();

    // Reads a document from a file's regular contents. No contents (the thing read is a folder,
    // a pipe, a device) throws FileError::fileReadCorruptFile and logs nothing; contents that are
    // not a project log one error line and throw StalloraError::fileReadError. A screen or a
    // component whose identifier repeats one before it (on its screen, for a component) gets a
    // new one, and one warning line says how many were renewed.
    static StalloraDocument read(const std::optional<QByteArray> &regularFileContents);
    // Reads the file at `path`; failures of the file system itself throw FileError.
    static StalloraDocument readFile(const QString &path);

    // The bytes to store: a copy of the project stamped with the current time as `modified`,
    // with a blank name replaced. The document itself is left unchanged. A project that cannot
    // be encoded throws JsonCodingError and nothing is written.
    QByteArray fileContents() const;
    // Writes fileContents() over the file at `path` (WholeFile::Existing::updated): a failed or
    // interrupted save leaves the old file untouched, byte for byte. Throws JsonCodingError or
    // FileError.
    void writeFile(const QString &path) const;

    friend bool operator==(const StalloraDocument &a, const StalloraDocument &b)
    {
        return a.project == b.project && a.versionCompatibility == b.versionCompatibility &&
               a.isLoadedFromDisk == b.isLoadedFromDisk;
    }
};
