#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The size and modification time of a document's file, taken when the document is read from it
// and when it is saved to it. A program that writes the file in between changes at least one of
// them, which tells the window that saving would overwrite that program's work.
struct FileStamp
{
    qint64 size = 0;
    // Nanoseconds since the epoch.
    qint64 modified = 0;

    // The stamp of the regular file at `path`, a symbolic link followed, as it now stands; none
    // when there is no regular file there or it cannot be looked at.
    static std::optional<FileStamp> of(const QString &path);

    // Whether the file at `path` has changed since `recorded` was taken of it. A file that has
    // gone, or that was never stamped, counts as unchanged: saving it loses nothing of another
    // writer's that could be told apart.
    static bool changedSince(const QString &path, const std::optional<FileStamp> &recorded);

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};
