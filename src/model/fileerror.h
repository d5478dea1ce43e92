#pragma once

#include "model/localizederror.h"

// A failure of the file system itself, before or after the application's own reading and
// writing: a missing file, a folder where a file was expected, a refused permission, a full disk.
class FileError : public LocalizedError
{
public:
    enum class Code
    {
        fileReadNoSuchFile,
        fileReadNoPermission,
        // The thing at the path has no regular-file contents (a folder, a pipe, a device).
        fileReadCorruptFile,
        fileReadUnknown,
        fileWriteNoPermission,
        fileWriteOutOfSpace,
        fileWriteUnknown,
    };

    FileError(Code code, QString path, QString underlyingDescription = {})
        : m_code(code), m_path(std::move(path)), m_underlying(std::move(underlyingDescription))
    {}

    Code code() const { return m_code; }
    const QString &path() const { return m_path; }
    QString errorDescription() const override;
    std::optional<QString> failureReason() const override;

private:
    Code m_code;
    QString m_path;
    QString m_underlying;
};
