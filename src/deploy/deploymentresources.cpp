/*
 * Finds the media a project refers to, resolves each stored reference to one normalised file path,
 * and derives from those paths the sorted resource list and a unique file name for each path.
 * MediaPaths resolves the media paths once, up front; later lookups reuse that result and resolve
 * afresh only for paths it has not seen. Collection, the resource list and naming all walk the
 * same references and sort by code point, so they agree on one order.
 */
#include "deploy/deploymentresources.h"

#include "model/componentproperties.h"
#include "model/pathresolver.h"

#include <QDir>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Calls `visit(storedPath, description, isVideo)` for every collected media reference, in project
// order.
template<typename Visit>
void forEachCollectedReference(const KioskProject &project, Visit visit)
{
    // Empty references are skipped, and the description is built only for references that are
    // actually offered.
    const auto offer = [&](const QString &stored, auto &&description, bool isVideo = false) {
        if (!stored.isEmpty())
            visit(stored, description(), isVideo);
    };
    for (const KioskScreen &screen : project.screens) {
        const auto onScreen = [&](QStringView what) -> QString {
            return what + u" on screen '" + screen.name + u'\'';
        };
        for (const PlacedComponent &component : screen.components) {
            const StringMap &properties = component.properties;
            // An image path counts only on an image component and a video path only on a video
            // component, while a background image path counts on any component.
            if (component.componentType == ComponentType::image)
                offer(properties.value(PropertyKeys::imagePath),
                      [&] { return onScreen(u"Image"); });
            if (component.componentType == ComponentType::video)
                offer(
                    properties.value(PropertyKeys::videoPath), [&] { return onScreen(u"Video"); },
                    true);
            offer(properties.value(PropertyKeys::backgroundImagePath),
                  [&] { return onScreen(u"Component background"); });
        }
        // Screen and default backgrounds count only when their type is image; a leftover path on a
        // background of another type is ignored here.
        if (screen.background.type == BackgroundType::image && screen.background.imagePath)
            offer(*screen.background.imagePath,
                  [&]() -> QString { return u"Background for screen '" + screen.name + u'\''; });
    }
    const BackgroundStyle &defaultBackground = project.settings.defaultBackground;
    if (defaultBackground.type == BackgroundType::image && defaultBackground.imagePath)
        offer(*defaultBackground.imagePath,
              [] { return QStringLiteral("Default project background"); });
}

// Texts in code-point order. QString's own comparison goes by UTF-16 unit, which would put
// characters above U+FFFF before U+E000..U+FFFF. Each key is computed once.
void sortByCodePoint(QStringList &texts)
{
    // Each entry pairs the UCS-4 key with its text. QList comparison is lexicographic, so a prefix
    // sorts before the longer texts that start with it.
    std::vector<std::pair<QList<uint>, QString>> keyed;
    keyed.reserve(size_t(texts.size()));
    for (const QString &text : std::as_const(texts))
        keyed.emplace_back(text.toUcs4(), text);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    texts.clear();
    for (auto &entry : keyed)
        texts.append(std::move(entry.second));
}

// A name's base and extension, split at its last full stop; a full stop at the very beginning
// belongs to the base ("..": base ".", no extension).
std::pair<QString, QString> splitName(const QString &name)
{
    // For example, "a.tar.gz" splits into "a.tar" and "gz", and ".hidden" has no extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0)
        return {name, QString()};
    return {name.left(dot), name.mid(dot + 1)};
}

} // namespace

MediaPaths::MediaPaths(const KioskProject &project)
{
    // Every place the data file rewrites, which includes every place collection reads.
    const auto add = [this](const QString &stored) {
        if (!stored.isEmpty() && !m_resolved.contains(stored))
            m_resolved.insert(stored, DeploymentResources::resolveStoredPath(stored));
    };
    for (const KioskScreen &screen : project.screens) {
        for (const PlacedComponent &component : screen.components) {
            for (const QString *key : {&PropertyKeys::imagePath, &PropertyKeys::videoPath,
                                       &PropertyKeys::backgroundImagePath}) {
                const auto it = component.properties.constFind(*key);
                if (it != component.properties.cend())
                    add(*it);
            }
        }
        if (screen.background.imagePath)
            add(*screen.background.imagePath);
    }
    if (project.settings.defaultBackground.imagePath)
        add(*project.settings.defaultBackground.imagePath);
}

QString MediaPaths::resolve(const QString &storedPath) const
{
    const auto it = m_resolved.constFind(storedPath);
    // A path not seen at construction is resolved on the spot.
    return it != m_resolved.cend() ? *it : DeploymentResources::resolveStoredPath(storedPath);
}

QString DeploymentResources::resolveStoredPath(const QString &storedPath)
{
    // One file written two ways ("/m/sub/../a.png", "/m//a.png") is one path, so that it is
    // copied once and referred to by one name.
    const auto normalised = [](const QString &path) {
        // Only absolute paths are cleaned; a relative result from resolvePath() is kept as it is.
        return path.startsWith(u'/') ? QDir::cleanPath(path) : path;
    };
    if (storedPath.startsWith(u"file://")) {
        const QUrl url(storedPath, QUrl::StrictMode);
        if (url.isValid())
            return normalised(url.path(QUrl::FullyDecoded));
    } else if (storedPath.startsWith(u'/')) {
        return normalised(storedPath);
    }
    return normalised(PathResolver::resolvePath(storedPath));
}

QList<DeploymentResourceReference>
DeploymentResources::collectResourceReferences(const KioskProject &project, const MediaPaths &paths)
{
    // References to one file share one entry keyed by its resolved path, even when their stored
    // texts differ.
    QHash<QString, DeploymentResourceReference> table;
    forEachCollectedReference(
        project, [&](const QString &stored, const QString &description, bool isVideo) {
            const QString resolved = paths.resolve(stored);
            const DeploymentResourceReference earlier = table.value(resolved);
            // The latest reference supplies the stored path and the description, while the image
            // and video flags accumulate, so a file shown both ways carries both flags.
            table.insert(resolved, {stored, resolved, description, earlier.shownAsImage || !isVideo,
                                    earlier.shownAsVideo || isVideo});
        });

    // Hash order is arbitrary; sorting the keys makes the list's order repeatable.
    QStringList order = table.keys();
    sortByCodePoint(order);
    QList<DeploymentResourceReference> references;
    references.reserve(order.size());
    for (const QString &resolved : std::as_const(order))
        references.append(table.value(resolved));
    return references;
}

QStringList DeploymentResources::resolvedResourcePaths(const KioskProject &project,
                                                       const MediaPaths &paths)
{
    QSet<QString> distinct;
    forEachCollectedReference(project, [&](const QString &stored, const QString &, bool) {
        distinct.insert(paths.resolve(stored));
    });
    QStringList sorted(distinct.cbegin(), distinct.cend());
    sortByCodePoint(sorted);
    return sorted;
}

UniqueNames DeploymentResources::uniqueResourceNames(const KioskProject &project,
                                                     const MediaPaths &paths)
{
    // Names are held case-folded: two copies whose names differ only in letter case would be one
    // file on the player's disk if it ignores case.
    QSet<QString> used{QString(), QStringLiteral("."), QStringLiteral(".."),
                       dataFileName.toString().toCaseFolded()};
    UniqueNames names;
    // Paths come in code-point order, so the first path keeps its plain name and later clashes get
    // a suffix. For example, "/a/photo.png" stays "photo.png" and "/b/Photo.png" becomes
    // "Photo-2.png".
    for (const QString &path : resolvedResourcePaths(project, paths)) {
        QString name = lastPathComponent(path);
        if (used.contains(name.toCaseFolded())) {
            const auto [base, extension] = splitName(name);
            // Counts up from 2 until a free case-folded name turns up. If "/a/photo-2.png" is also
            // present, it sorts first and takes "photo-2.png", which pushes the clash to
            // "Photo-3.png".
            for (qint64 n = 2;; ++n) {
                name = base + u'-' + QString::number(n) + u'.' + extension;
                if (!used.contains(name.toCaseFolded()))
                    break;
            }
        }
        used.insert(name.toCaseFolded());
        names.insert(path, name);
    }
    return names;
}

QString DeploymentResources::bundleResourcePath(const QString &storedPath,
                                                const UniqueNames &uniqueNames,
                                                const MediaPaths &paths)
{
    if (storedPath.isEmpty())
        return {};
    // Resolves through the same MediaPaths as naming does, so references written differently for
    // one file get one name.
    const auto it = uniqueNames.constFind(paths.resolve(storedPath));
    if (it == uniqueNames.cend())
        return {};
    return u"Resources/" + *it;
}

bool DeploymentResources::isMediaPropertyKey(const QString &key)
{
    return key == PropertyKeys::imagePath || key == PropertyKeys::videoPath ||
           key == PropertyKeys::backgroundImagePath;
}

QString DeploymentResources::lastPathComponent(const QString &path)
{
    // With no slash, lastIndexOf gives -1 and the whole path is returned.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString DeploymentResources::resourceType(const QString &resolvedPath)
{
    // The type is judged by the lower-cased extension alone, whatever way the project uses the
    // file: "clip.MOV" is video, and "clip" with no extension is image.
    const QString extension = splitName(lastPathComponent(resolvedPath)).second.toLower();
    const bool isVideo = extension == u"mp4" || extension == u"mov" || extension == u"avi";
    return isVideo ? QStringLiteral("video") : QStringLiteral("image");
}
