/*
 * Turns a file path into bookmark bytes and back. create() records the file's canonical path with
 * its device and inode numbers in a versioned QDataStream layout. resolve() checks the header,
 * reads the path back and reports whether the file now at that path is a different one. The access
 * calls only keep a process-wide counter.
 */
#include "platform/bookmarkstore.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <atomic>
#include <cerrno>
#include <sys/stat.h>

namespace {

// "STLB" in ASCII, then the layout version. A new layout gets a new version; old data keeps
// resolving as long as its version is still read.
constexpr quint32 Magic = 0x53544c42;
constexpr quint32 Version = 1;
// Fixing the stream version keeps the encoding of strings and integers the same whichever Qt
// version writes or reads it.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;

std::atomic<int> activeAccesses{0};

void describe(QString *errorDescription, const QString &description)
{
    if (errorDescription)
        *errorDescription = description;
}

// stat() of the path, or the errno it failed with.
int statPath(const QString &path, struct stat *info)
{
    // An empty path or one holding a NUL cannot be passed to stat() as a C string, so it is
    // reported as not found.
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return ENOENT;
    return ::stat(QFile::encodeName(path).constData(), info) == 0 ? 0 : errno;
}

} // namespace

std::optional<QByteArray> BookmarkStore::create(const QString &path, QString *errorDescription)
{
    struct stat info;
    if (const int error = statPath(path, &info)) {
        describe(errorDescription,
                 QStringLiteral("Cannot examine %1: %2").arg(path, qt_error_string(error)));
        return std::nullopt;
    }
    // canonicalFilePath resolves symbolic links and is empty when the file is gone, so the device
    // and inode stored belong to the link's target.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The canonical path is looked up anew; the file might have gone in between.
    if (const int error = canonical.isEmpty() ? ENOENT : statPath(canonical, &info)) {
        describe(errorDescription,
                 QStringLiteral("Cannot examine %1: %2").arg(path, qt_error_string(error)));
        return std::nullopt;
    }

    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << Magic << Version << canonical << quint64(info.st_dev) << quint64(info.st_ino);
    return data;
}

std::optional<BookmarkStore::Resolved> BookmarkStore::resolve(const QByteArray &data,
                                                              QString *errorDescription)
{
    QDataStream in(data);
    in.setVersion(StreamVersion);
    quint32 magic = 0, version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != Magic) {
        describe(errorDescription, QStringLiteral("The data is not a bookmark"));
        return std::nullopt;
    }
    if (version != Version) {
        describe(errorDescription, QStringLiteral("Unsupported bookmark version %1").arg(version));
        return std::nullopt;
    }
    QString path;
    quint64 device = 0, inode = 0;
    in >> path >> device >> inode;
    // The data must end right after the inode and hold an absolute path; trailing bytes count as
    // damage.
    if (in.status() != QDataStream::Ok || !in.atEnd() || !path.startsWith(u'/')) {
        describe(errorDescription, QStringLiteral("The bookmark data is damaged"));
        return std::nullopt;
    }

    struct stat info;
    if (const int error = statPath(path, &info)) {
        describe(errorDescription,
                 QStringLiteral("Cannot find %1: %2").arg(path, qt_error_string(error)));
        return std::nullopt;
    }
    // Succeeds whenever something exists at the path; the flag is true when its device or inode
    // differs, as for a file replaced by a new one of the same name.
    return Resolved{path, quint64(info.st_dev) != device || quint64(info.st_ino) != inode};
}

bool BookmarkStore::startAccessing(const QString &)
{
    // Nothing is granted or checked: the path is ignored and the call always succeeds.
    ++activeAccesses;
    return true;
}

void BookmarkStore::stopAccessing(const QString &)
{
    --activeAccesses;
}

int BookmarkStore::activeAccessCount()
{
    return activeAccesses.load();
}
