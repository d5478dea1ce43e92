#include "model/regularfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void report(QString *errorDescription, RegularFile::Failure *failure, RegularFile::Failure kind,
            const QString &description)
{
    if (errorDescription)
        *errorDescription = description;
    if (failure)
        *failure = kind;
}

void reportErrno(QString *errorDescription, RegularFile::Failure *failure, int error)
{
    RegularFile::Failure kind = RegularFile::Failure::Other;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        kind = RegularFile::Failure::NotFound;
        break;
    case EACCES:
    case EPERM:
        kind = RegularFile::Failure::NoPermission;
        break;
    default:
        break;
    }
    report(errorDescription, failure, kind, qt_error_string(error));
}

void reportNotRegular(QString *errorDescription, RegularFile::Failure *failure)
{
    report(errorDescription, failure, RegularFile::Failure::NotRegular,
           QStringLiteral("Not a regular file"));
}

// A path with an embedded NUL would be cut short by the system call and name another file.
bool encodePath(const QString &path, QByteArray *encoded)
{
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return false;
    *encoded = QFile::encodeName(path);
    return true;
}

} // namespace

bool RegularFile::isRegularFile(const QString &path)
{
    QByteArray encoded;
    if (!encodePath(path, &encoded))
        return false;
    struct stat info;
    return ::stat(encoded.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

std::unique_ptr<QFile> RegularFile::open(const QString &path, QString *errorDescription,
                                         Failure *failure)
{
    QByteArray encoded;
    if (!encodePath(path, &encoded)) {
        reportErrno(errorDescription, failure, ENOENT);
        return nullptr;
    }

    // Looking before opening keeps device nodes closed: opening some of them has side effects.
    struct stat info;
    if (::stat(encoded.constData(), &info) != 0) {
        reportErrno(errorDescription, failure, errno);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        reportNotRegular(errorDescription, failure);
        return nullptr;
    }

    // The path may have been replaced since the look, so the open itself must not block on a
    // FIFO, and the descriptor is checked again for what it really refers to.
    int fd = -1;
    do {
        fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        reportErrno(errorDescription, failure, errno);
        return nullptr;
    }
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        reportErrno(errorDescription, failure, error);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        reportNotRegular(errorDescription, failure);
        return nullptr;
    }
    // Non-blocking mode means nothing for a regular file; clearing it keeps reads ordinary.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        report(errorDescription, failure, Failure::Other, file->errorString());
        return nullptr;
    }
    return file;
}

std::optional<QByteArray> RegularFile::read(const QString &path, QString *errorDescription,
                                            Failure *failure)
{
    const auto file = open(path, errorDescription, failure);
    if (!file)
        return std::nullopt;
    QByteArray contents = file->readAll();
    if (file->error() != QFileDevice::NoError) {
        report(errorDescription, failure, Failure::Other, file->errorString());
        return std::nullopt;
    }
    return contents;
}
