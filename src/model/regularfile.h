#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QFile;

// Opens and reads files that must be ordinary files on disk: documents and media named by a
// document or picked by the user. A directory, FIFO, socket or device is refused before anything
// is read from it, and opening never waits for a FIFO's writer, so a path such as /dev/zero or a
// named pipe can neither hang the application nor make it read without end.
namespace RegularFile {

enum class Failure
{
    NotFound,     // nothing at the path, or a folder on the way is missing
    NotRegular,   // something is there, but not a regular file
    NoPermission, // the file exists and may not be read
    Other,        // any other system error; the description tells which
};

// True when the path, after following symbolic links, names a regular file.
bool isRegularFile(const QString &path);

// Opens a regular file for reading. On failure returns null and, where the pointers are given,
// sets a short description of the cause (no path) and the kind of failure.
std::unique_ptr<QFile> open(const QString &path, QString *errorDescription = nullptr,
                            Failure *failure = nullptr);

// The whole contents of a regular file, or none with the same reporting as open().
std::optional<QByteArray> read(const QString &path, QString *errorDescription = nullptr,
                               Failure *failure = nullptr);

} // namespace RegularFile
