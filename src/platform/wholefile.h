#pragma once

#include <QByteArray>
#include <QString>

// The one way the application writes a file that holds the user's work: every byte reaches the
// disk, or the write fails and the file is left as it was.
namespace WholeFile {

// What the write does with what is already at the path.
enum class Existing
{
    // The entry itself is replaced: a symbolic link is replaced by the file, its target left
    // untouched.
    replaced,
    // The file is saved over, as an editor saves a document: a symbolic link is followed to the
    // file it names, that file keeps its permissions, and one the user may not write is refused.
    updated,
};

// Writes `contents` to a temporary file beside the file, flushes it to the disk and renames it
// into place, so that the file is either replaced whole or left as it was. A folder or any other
// entry that is not a regular file (or, when replaced, a link) fails the write. Returns 0, or the
// system's error number (ENOSPC for a full disk).
//
// The temporary of "name" is ".name.saving-" and eight lowercase letters or digits, locked while
// the write runs. A write that succeeds removes the temporaries of its file that no running
// write holds, left by a process killed while writing; a file system without locks keeps them.
int write(const QString &path, const QByteArray &contents, Existing existing);

// Whether the open file `fd` still is the entry at `name`, not one that took its place.
bool isEntry(int fd, const QByteArray &name);

// Writes all of `contents` to the open file `fd` and flushes it to the disk. Returns 0, or the
// system's error number of the first failure.
int writeOut(int fd, const QByteArray &contents);

} // namespace WholeFile
