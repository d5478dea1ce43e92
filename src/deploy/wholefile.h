#pragma once

#include <QByteArray>
#include <QString>

namespace WholeFile {

// Writes `contents` to a temporary file beside `path` and renames it into place, so that the file
// at `path` is either replaced whole or left as it was. On failure returns false with the error.
bool write(const QString &path, const QByteArray &contents, QString *error);

} // namespace WholeFile
