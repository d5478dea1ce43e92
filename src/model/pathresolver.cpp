#include "model/pathresolver.h"

#include "model/regularfile.h"
#include "platform/applogger.h"
#include "platform/bookmarkstore.h"
#include "platform/userdefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QTextBoundaryFinder>
#include <QUuid>

#include <optional>
#include <utility>

namespace {

constexpr QStringView BookmarkScheme = u"bookmark://";
constexpr QStringView BookmarkKeyPrefix = u"bookmark_";
constexpr QStringView FileScheme = u"file://";
constexpr qsizetype MaxPathCharacters = 4096;
constexpr qint64 MaxImageBytes = PathResolver::maxImageBytes;

// Lexical clean-up of a path: "." and empty components go, ".." folds into its parent and
// never climbs above the root, no trailing slash. Symbolic links are left alone.
QString standardizedPath(const QString &path)
{
    const bool absolute = path.startsWith(u'/');
    QStringList kept;
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (!kept.isEmpty() && kept.constLast() != u"..")
                kept.removeLast();
            else if (!absolute)
                kept.append(part);
            continue;
        }
        kept.append(part);
    }
    const QString joined = kept.join(u'/');
    return absolute ? u'/' + joined : joined;
}

// Appends a relative path to a folder: repeated slashes collapse and a trailing slash goes,
// but ".." stays where it is.
QString appendingPath(const QString &folder, QStringView relative)
{
    const QString joined = folder + u'/' + relative;
    QString result;
    result.reserve(joined.size());
    for (const QChar c : joined)
        if (c != u'/' || !result.endsWith(u'/'))
            result.append(c);
    if (result.size() > 1 && result.endsWith(u'/'))
        result.chop(1);
    return result;
}

QString homeFolder()
{
    return QDir::homePath();
}

qsizetype characterCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// Keys come from documents, so anything but one of our own flat bookmark keys is refused:
// another key would read an unrelated setting, a slash or backslash a settings group.
bool isBookmarkKey(QStringView key)
{
    return key.startsWith(BookmarkKeyPrefix) && !key.contains(u'/') && !key.contains(u'\\');
}

// The path a "bookmark://" reference stands for, if its bookmark resolves.
std::optional<QString> resolveBookmark(const QString &reference)
{
    const QString key = reference.mid(BookmarkScheme.size());
    if (!isBookmarkKey(key))
        return std::nullopt;
    const QVariant stored = UserDefaults::standard().value(key);
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    QString description;
    // A stale bookmark is used as it is; its data is never renewed.
    const auto resolved = BookmarkStore::resolve(stored.toByteArray(), &description);
    if (!resolved) {
        AppLogger::shared().error(u"Failed to resolve bookmark: " + description);
        return std::nullopt;
    }
    return resolved->path;
}

// The images read in the open passes, by reference, and how deep the passes are nested. Per
// thread: a pass belongs to the build that opened it, and a read on another thread shares nothing.
struct ImagePassState
{
    int depth = 0;
    PathResolver::ImagePass::Reads read;
    // Where the outermost pass leaves its reads, if anywhere.
    PathResolver::ImagePass::Reads *carried = nullptr;
};

ImagePassState &imagePass()
{
    thread_local ImagePassState state;
    return state;
}

QImage readImage(const QString &reference)
{
    if (reference.isEmpty())
        return {};
    const auto access = PathResolver::resolveWithAccess(reference);
    if (!access)
        return {};
    const auto file = RegularFile::open(access->url.toLocalFile());
    if (!file)
        return {};

    QImageReader reader(file.get());
    reader.setAutoTransform(true);
    // Qt's own allocation limit stays in force as well; this refuses early, from the header.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > MaxImageBytes)
        return {};
    QImage image;
    if (!reader.read(&image) || image.width() <= 0 || image.height() <= 0)
        return {};
    return image;
}

// Media is only ever read from regular files; a folder, FIFO or device named by a document
// counts as missing.
bool isSomethingElseThanAFile(const QString &path)
{
    return QFileInfo::exists(path) && !RegularFile::isRegularFile(path);
}

} // namespace

PathResolver::SecurityScopedResourceAccess::SecurityScopedResourceAccess(const QUrl &url,
                                                                         bool isSecurityScoped)
    : url(url), isSecurityScoped(isSecurityScoped)
{}

PathResolver::SecurityScopedResourceAccess::~SecurityScopedResourceAccess()
{
    if (isSecurityScoped)
        BookmarkStore::stopAccessing(url.toLocalFile());
}

QString PathResolver::createBookmark(const QUrl &fileUrl)
{
    const QString path = fileUrl.isLocalFile() ? fileUrl.toLocalFile() : fileUrl.path();
    const auto data = fileUrl.isLocalFile() ? BookmarkStore::create(path) : std::nullopt;
    const QString standardized = standardizedPath(path);
    if (!data) {
        AppLogger::shared().error(u"Failed to create bookmark for: " + path);
        return standardized;
    }

    // The file name goes into a flat settings key, where separators would open a group.
    QString name = standardized.mid(standardized.lastIndexOf(u'/') + 1);
    if (name.isEmpty())
        name = QStringLiteral("/");
    name.replace(u'/', u'_').replace(u'\\', u'_');

    const QString key = BookmarkKeyPrefix + name + u'_' +
                        QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    UserDefaults::standard().setValue(key, *data);
    return BookmarkScheme + key;
}

QString PathResolver::resolvePath(const QString &reference)
{
    if (reference.isEmpty())
        return reference;
    if (reference.size() >= MaxPathCharacters) {
        const qsizetype count = characterCount(reference);
        if (count >= MaxPathCharacters) {
            AppLogger::shared().error(u"Path too long: " + QString::number(count) + u" characters");
            return reference;
        }
    }
    if (reference.startsWith(FileScheme)) {
        const QUrl url(reference, QUrl::StrictMode);
        if (url.isValid())
            return url.path(QUrl::FullyDecoded);
    }
    if (reference.startsWith(u'/'))
        return standardizedPath(reference);
    if (reference.startsWith(u"./") || reference.startsWith(u"~/"))
        return appendingPath(homeFolder(), QStringView(reference).mid(2));
    if (reference.startsWith(BookmarkScheme)) {
        if (const auto path = resolveBookmark(reference))
            return standardizedPath(*path);
    }
    return appendingPath(homeFolder(), reference);
}

std::shared_ptr<PathResolver::SecurityScopedResourceAccess>
PathResolver::resolveWithAccess(const QString &reference)
{
    if (reference.isEmpty())
        return nullptr;
    if (reference.startsWith(BookmarkScheme)) {
        const auto path = resolveBookmark(reference);
        if (!path || !BookmarkStore::startAccessing(*path))
            return nullptr;
        std::shared_ptr<SecurityScopedResourceAccess> access(
            new SecurityScopedResourceAccess(QUrl::fromLocalFile(*path), true));
        // Dropping the object ends the access just started.
        if (isSomethingElseThanAFile(*path))
            return nullptr;
        return access;
    }
    const QString path = resolvePath(reference);
    if (isSomethingElseThanAFile(path))
        return nullptr;
    return std::shared_ptr<SecurityScopedResourceAccess>(
        new SecurityScopedResourceAccess(QUrl::fromLocalFile(path), false));
}

QImage PathResolver::loadImage(const QString &reference)
{
    ImagePassState &pass = imagePass();
    if (pass.depth == 0)
        return readImage(reference);
    if (const auto found = pass.read.constFind(reference); found != pass.read.constEnd())
        return *found;
    const QImage image = readImage(reference);
    pass.read.insert(reference, image);
    return image;
}

PathResolver::ImagePass::ImagePass()
{
    ++imagePass().depth;
}

PathResolver::ImagePass::ImagePass(Reads &carried)
{
    ImagePassState &pass = imagePass();
    if (pass.depth++ > 0)
        return;
    pass.read = carried;
    pass.carried = &carried;
}

PathResolver::ImagePass::~ImagePass()
{
    ImagePassState &pass = imagePass();
    if (--pass.depth > 0)
        return;
    if (pass.carried)
        *std::exchange(pass.carried, nullptr) = std::move(pass.read);
    pass.read.clear();
}
