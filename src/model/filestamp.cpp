/*
 * Takes a file's size and its modification time in nanoseconds through POSIX stat, and compares
 * them with a stamp recorded earlier.
 */
#include "model/filestamp.h"

#include <QFile>

#include <sys/stat.h>

std::optional<FileStamp> FileStamp::of(const QString &path)
{
    struct stat info;
    // QFile::encodeName turns the path into file-system bytes. stat follows symbolic links, and
    // anything but a regular file gives no stamp.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 ||
        !S_ISREG(info.st_mode))
        return std::nullopt;
    // A modification time of 5 s and 250 ns gives 5,000,000,250.
    return FileStamp{qint64(info.st_size),
                     qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool FileStamp::changedSince(const QString &path, const std::optional<FileStamp> &recorded)
{
    if (!recorded)
        return false;
    const std::optional<FileStamp> now = of(path);
    // A file that has vanished has no current stamp, so it reads as unchanged.
    return now && !(*now == *recorded);
}
