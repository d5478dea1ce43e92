#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The platform layer behind media bookmarks. Without a sandbox there is nothing to grant, so a
// bookmark is a small versioned blob that remembers where a file was (its canonical path) and
// which file it was (device and inode). Access is still started and ended through here so that
// callers keep the discipline a sandboxed platform would need, and so that it can be counted.
namespace BookmarkStore {

struct Resolved
{
    QString path;
    // The file at the path is no longer the one that was bookmarked (replaced or restored from
    // a copy). The bookmark still resolves to the path.
    bool isStale = false;
};

// Bookmark data for the file at `path` (symbolic links followed; a relative path is taken from
// the working folder). None, with a description, when the file cannot be examined.
std::optional<QByteArray> create(const QString &path, QString *errorDescription = nullptr);

// The path the data stands for. None, with a description, for data this store did not write or
// when nothing exists at the path any more.
std::optional<Resolved> resolve(const QByteArray &data, QString *errorDescription = nullptr);

// Starts access to a resolved path; true when it may be read. Every successful start must be
// matched by one stopAccessing() of the same path.
bool startAccessing(const QString &path);
void stopAccessing(const QString &path);

// Accesses started and not yet stopped, in the whole process.
int activeAccessCount();

} // namespace BookmarkStore
