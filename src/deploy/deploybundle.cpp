#include "deploy/deploybundle.h"

#include "deploy/xmltext.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using XmlText::Mode;

void appendPlistEntry(QString &out, QStringView key, QStringView value)
{
    out += u"\t<key>";
    out += key;
    out += u"</key>\n\t<string>";
    XmlText::appendEscaped(out, value, Mode::plistText);
    out += u"</string>\n";
}

QString bundleCandidate(const QDir &destination, const QString &name, qint64 n)
{
    const QString suffix = n == 1 ? QString() : u'-' + QString::number(n);
    return destination.filePath(name + suffix + u".bundle");
}

// The number of the first final name that nothing has taken now; publishing checks again, and
// reports a name the system refuses.
qint64 firstFreeBundle(const QDir &destination, const QString &name)
{
    for (qint64 n = 1;; ++n) {
        struct stat entry;
        if (::lstat(QFile::encodeName(bundleCandidate(destination, name, n)).constData(), &entry) !=
            0)
            return n;
    }
}

enum class Lock
{
    held,
    busy,
    unsupported,
    failed
};

// Opens `path` as a folder, never through a link, and locks it.
Lock lockFolder(const QString &path, int *fd)
{
    *fd = ::open(QFile::encodeName(path).constData(),
                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (*fd < 0)
        return Lock::failed;
    if (::flock(*fd, LOCK_EX | LOCK_NB) == 0)
        return Lock::held;
    const bool busy = errno == EWOULDBLOCK;
    ::close(*fd);
    *fd = -1;
    return busy ? Lock::busy : Lock::unsupported;
}

// Whether `fd` still is the folder at `path`: a deployment that found it unlocked in the moment
// between its creation and its lock may have taken it away.
bool stillThere(int fd, const QString &path)
{
    return WholeFile::isEntry(fd, QFile::encodeName(path));
}

// Claims a hidden working folder, locked where the file system can lock; false with errno set
// on failure.
bool claimWorkingFolder(const QDir &destination, const QString &name, QString *path, int *lock)
{
    for (qint64 n = 1;;) {
        const QString suffix = n == 1 ? QString() : u'-' + QString::number(n);
        const QString candidate = destination.filePath(u'.' + name + suffix + u".part");
        // mkdir either creates the folder or reports that something is there, in one step.
        if (::mkdir(QFile::encodeName(candidate).constData(), 0777) == 0) {
            int fd = -1;
            const Lock state = lockFolder(candidate, &fd);
            if (state == Lock::unsupported || (state == Lock::held && stillThere(fd, candidate))) {
                *path = candidate;
                *lock = fd;
                return true;
            }
            if (state == Lock::failed)
                return false;
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        if (errno != EEXIST)
            return false;
        int fd = -1;
        if (lockFolder(candidate, &fd) != Lock::held) {
            // In use by another deployment, not a folder, or no way to tell: left alone.
            ++n;
            continue;
        }
        // Nobody holds it: what a killed deployment left behind.
        const bool removed = QDir(candidate).removeRecursively();
        ::close(fd);
        if (!removed) {
            errno = EACCES;
            return false;
        }
    }
}

} // namespace

QString DeployBundle::cleanedName(const QString &projectName)
{
    // Without Unicode properties "\s" matches ASCII white space only.
    const QRegularExpression whiteSpace(QStringLiteral("\\s+"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    QString name = projectName.trimmed();
    name.replace(whiteSpace, QStringLiteral(" "));
    name.replace(u'/', u'-').replace(u':', u'-');
    for (QChar &c : name)
        if (c.category() == QChar::Other_Control)
            c = u'-';
    // A leading dot would hide the bundle from the player and from file browsers, and ".." would
    // name the parent folder itself.
    for (QChar &c : name) {
        if (c != u'.')
            break;
        c = u'-';
    }
    return name.isEmpty() ? QStringLiteral("KioskProject") : name;
}

QByteArray DeployBundle::infoPlist(const QString &bundleName, const QString &version)
{
    QString out;
    out.reserve(512);
    out += u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    appendPlistEntry(out, u"CFBundleIdentifier", u"com.quintrel.stallora.bundle");
    appendPlistEntry(out, u"CFBundleName", bundleName);
    appendPlistEntry(out, u"CFBundlePackageType", u"BNDL");
    appendPlistEntry(out, u"CFBundleShortVersionString", version);
    appendPlistEntry(out, u"CFBundleVersion", version);
    out += u"</dict>\n</plist>\n";
    return out.toUtf8();
}

DeployBundle::Folders::~Folders()
{
    if (lock >= 0)
        ::close(lock);
}

bool DeployBundle::create(const QString &destinationFolder, const KioskProject &project,
                          Folders *folders, QString *error)
{
    const QString name = cleanedName(project.metadata.name);
    const QDir destination(destinationFolder);
    errno = 0;
    if (!claimWorkingFolder(destination, name, &folders->working, &folders->lock)) {
        *error = qt_error_string(errno ? errno : EIO);
        return false;
    }
    folders->name = name;
    folders->number = firstFreeBundle(destination, name);
    folders->bundle = bundleCandidate(destination, name, folders->number);

    const QString resources = folders->working + u"/Contents/Resources";
    // QDir gives no reason for a failure; the mkdir that failed leaves it in errno.
    errno = 0;
    if (!QDir().mkpath(resources)) {
        *error = qt_error_string(errno ? errno : EIO);
        return false;
    }

    if (const int failure = WholeFile::write(folders->working + u"/Contents/Info.plist",
                                             infoPlist(name, project.metadata.version),
                                             WholeFile::Existing::replaced)) {
        *error = qt_error_string(failure);
        return false;
    }
    folders->resources = resources;
    return true;
}

bool DeployBundle::publish(Folders *folders, QString *error)
{
    const QDir destination = QFileInfo(folders->bundle).dir();
    const QByteArray from = QFile::encodeName(folders->working);
    // Should another writer have taken the planned name meanwhile, the next number is tried.
    for (qint64 n = folders->number;; ++n) {
        const QString candidate = bundleCandidate(destination, folders->name, n);
        // Never replaces: an entry of that name, even an empty folder, makes it take the next.
        const QByteArray to = QFile::encodeName(candidate);
        int moved =
            ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot refuse by itself: look first, and leave only the short
            // moment between the look and the move open.
            struct stat entry;
            if (::lstat(to.constData(), &entry) == 0) {
                errno = EEXIST;
            } else {
                moved = ::rename(from.constData(), to.constData());
                if (moved != 0 && errno == ENOTEMPTY)
                    errno = EEXIST;
            }
        }
        if (moved == 0) {
            folders->bundle = candidate;
            folders->working.clear();
            folders->published = true;
            return true;
        }
        if (errno != EEXIST) {
            *error = qt_error_string(errno);
            return false;
        }
    }
}
