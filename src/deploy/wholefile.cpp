#include "deploy/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool failWith(int error, QString *description)
{
    *description = qt_error_string(error);
    return false;
}

bool writeAll(int fd, const QByteArray &contents)
{
    for (qsizetype done = 0; done < contents.size();) {
        const ssize_t put =
            ::write(fd, contents.constData() + done, size_t(contents.size() - done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += put;
    }
    return true;
}

} // namespace

bool WholeFile::write(const QString &path, const QByteArray &contents, QString *error)
{
    const QFileInfo target(path);
    const QByteArray finalName = QFile::encodeName(path);

    // A hidden name of our own, created exclusively: nothing that was there before is opened.
    QByteArray temporaryName;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporaryName = QFile::encodeName(
            target.dir().filePath(u'.' + target.fileName() + u'.' +
                                  QString::number(QRandomGenerator::global()->generate(), 36)));
        fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            return failWith(errno, error);
    }
    const auto discard = [&](int failure) {
        ::unlink(temporaryName.constData());
        return failWith(failure, error);
    };
    if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
        const int failure = errno;
        ::close(fd);
        return discard(failure);
    }
    if (::close(fd) != 0)
        return discard(errno);

    // The rename replaces the entry itself: a symbolic link of that name is replaced, never
    // followed, so nothing outside the folder is written. What is neither a file nor a link is
    // not ours to replace; rename refuses a folder by itself, and other kinds are refused here.
    struct stat existing;
    if (::lstat(finalName.constData(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
        !S_ISLNK(existing.st_mode))
        return discard(S_ISDIR(existing.st_mode) ? EISDIR : EEXIST);
    if (::rename(temporaryName.constData(), finalName.constData()) != 0)
        return discard(errno);
    return true;
}
