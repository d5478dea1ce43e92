#pragma once

#include <QString>

namespace MediaCopy {

// Copies the regular file at `source` to `destination`, which must not exist yet. The bytes go
// into an unnamed temporary file in the destination's folder, which is linked into place only once
// complete, so a failed copy leaves nothing behind. A source that is not a regular file (also one
// swapped for a FIFO or device since it was last looked at) is refused without being read.
// The copy takes the source's permission bits. On failure returns false with the system's
// description of the error.
bool copy(const QString &source, const QString &destination, QString *error);

} // namespace MediaCopy
