#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// A write's temporary is named "." + the file's name + ".saving-" + this many lowercase letters
// and digits, and locked while the write runs, so that a later write of the same file can tell
// one that a killed process left from one that another process is writing.
constexpr qsizetype temporaryTagLength = 8;

QByteArray temporaryPrefix(const QString &fileName)
{
    return '.' + QFile::encodeName(fileName) + ".saving-";
}

QByteArray temporaryTag()
{
    static constexpr char symbols[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QByteArray tag(temporaryTagLength, Qt::Uninitialized);
    for (char &c : tag)
        c = symbols[QRandomGenerator::global()->bounded(int(sizeof symbols - 1))];
    return tag;
}

bool isTemporaryOf(QByteArrayView entry, QByteArrayView prefix)
{
    if (entry.size() != prefix.size() + temporaryTagLength || !entry.startsWith(prefix))
        return false;
    for (const char c : entry.sliced(prefix.size())) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

// Removes the temporaries of earlier writes of the file whose prefix is given that no write
// holds: the lock a write takes on its temporary goes with the process when it is killed. Where
// the file system has no locks, nothing can be told apart and everything stays.
void removeAbandonedTemporaries(const QByteArray &folder, const QByteArray &prefix)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        if (!isTemporaryOf(entry->d_name, prefix))
            continue;
        const QByteArray name = folder + '/' + entry->d_name;
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held;
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && WholeFile::isEntry(fd, name))
            ::unlink(name.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

bool WholeFile::isEntry(int fd, const QByteArray &name)
{
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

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
    // Locked at once; should another write have found it unlocked in the moment between, and
    // taken it for a killed write's, the write goes on under another name.
    const QByteArray folder = QFile::encodeName(target.dir().path());
    const QByteArray prefix = temporaryPrefix(target.fileName());
    QByteArray temporaryName;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        if (attempt > 100)
            return EEXIST;
        temporaryName = folder + '/' + prefix + temporaryTag();
        fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0) {
            if (errno != EEXIST)
                return errno;
            continue;
        }
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (locked ? !isEntry(fd, temporaryName) : errno == EWOULDBLOCK) {
            ::close(fd);
            fd = -1;
        }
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
    // A second descriptor of the same open file keeps the lock past the close, whose failure
    // fails the write, until the rename is done.
    const int lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    const auto release = [lock](int result) {
        if (lock >= 0)
            ::close(lock);
        return result;
    };
    if (::close(fd) != 0)
        return release(discard(errno));

    // Looked at again just before the rename, which replaces the entry itself: a symbolic link
    // of that name is replaced, never followed, so nothing outside the folder is written.
    if (const int refused = replaceable(finalName, existing))
        return release(discard(refused));
    if (::rename(temporaryName.constData(), finalName.constData()) != 0)
        return release(discard(errno));
    release(0);
    removeAbandonedTemporaries(folder, prefix);
    return 0;
}
