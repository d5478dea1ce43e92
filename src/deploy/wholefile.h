#pragma once

#include <QByteArray>
#include <QString>

namespace WholeFile {

// Writes `contents` to a temporary file beside `path` and renames it into place, so that the file
// at `path` is either replaced whole or left as it was. A symbolic link at `path` is replaced by
// the file, its target left untouched; a folder or any other entry that is not a regular file
// fails the write. On failure returns false with the system's description of the error.
bool write(const QString &path, const QByteArray &contents, QString *error);

} // namespace WholeFile
