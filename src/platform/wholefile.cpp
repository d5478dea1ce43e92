#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the system itself follows before it gives up.
constexpr int maximumLinks = 40;

// Whether the entry may be replaced by the rename: a missing one, a regular file, or a link when
// the link itself is replaced. A folder gives EISDIR; anything else is not ours to replace.
int replaceable(const QByteArray &name, WholeFile::Existing existing)
{
    struct stat entry;
    if (::lstat(name.constData(), &entry) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISREG(entry.st_mode) ||
        (S_ISLNK(entry.st_mode) && existing == WholeFile::Existing::replaced))
        return 0;
    return S_ISDIR(entry.st_mode) ? EISDIR : EEXIST;
}

} // namespace

int WholeFile::writeOut(int fd, const QByteArray &contents)
{
    for (qsizetype done = 0; done < contents.size();) {
        const ssize_t put =
            ::write(fd, contents.constData() + done, size_t(contents.size() - done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += put;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

int WholeFile::write(const QString &path, const QByteArray &contents, Existing existing)
{
    QString targetPath = path;
    if (existing == Existing::updated) {
        int links = 0;
        for (QFileInfo entry(targetPath); entry.isSymLink(); entry.setFile(targetPath)) {
            if (++links > maximumLinks)
                return ELOOP;
            targetPath = entry.symLinkTarget();
        }
    }
    const QFileInfo target(targetPath);
    const QByteArray finalName = QFile::encodeName(targetPath);
    if (const int refused = replaceable(finalName, existing))
        return refused;

    // A file saved over keeps its permissions, and one the user may not write is not replaced
    // behind the user's back by the rename, which only asks for the folder.
    struct stat old;
    const bool keepsMode =
        existing == Existing::updated && ::stat(finalName.constData(), &old) == 0;
    if (keepsMode && ::access(finalName.constData(), W_OK) != 0)
        return errno;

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
            return errno;
    }
    const auto discard = [&](int failure) {
        ::unlink(temporaryName.constData());
        return failure;
    };
    int failure = keepsMode && ::fchmod(fd, old.st_mode & 07777) != 0 ? errno : 0;
    if (!failure)
        failure = writeOut(fd, contents);
    if (failure) {
        ::close(fd);
        return discard(failure);
    }
    if (::close(fd) != 0)
        return discard(errno);

    // Looked at again just before the rename, which replaces the entry itself: a symbolic link
    // of that name is replaced, never followed, so nothing outside the folder is written.
    if (const int refused = replaceable(finalName, existing))
        return discard(refused);
    if (::rename(temporaryName.constData(), finalName.constData()) != 0)
        return discard(errno);
    return 0;
}
