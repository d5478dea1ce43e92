#pragma once

#include "model/kioskproject.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One media file a project refers to, as a deployment meets it.
struct DeploymentResourceReference
{
    // The reference exactly as the project stores it.
    QString storedPath;
    // The file-system path the reference stands for; collection always fills it.
    std::optional<QString> resolvedPath;
    // Where in the project the reference was found, for messages.
    QString description;
    // What the file is shown as by the components that refer to it: a picture (an Image or a
    // background) or a video. Both when references of both kinds name one file.
    bool shownAsImage = false;
    bool shownAsVideo = false;

    friend bool operator==(const DeploymentResourceReference &,
                           const DeploymentResourceReference &) = default;
};

// Resolved path of a media file -> the name its copy has in the bundle's Resources folder.
using UniqueNames = QHash<QString, QString>;

// The resolved path of every stored media reference of one project. Resolving a bookmark reads
// the user defaults, which belong to the main thread, so a deployment makes this table there and
// its worker only looks paths up. A reference the table does not hold is resolved when asked for.
class MediaPaths
{
public:
    MediaPaths() = default;
    explicit MediaPaths(const KioskProject &project);

    QString resolve(const QString &storedPath) const;

private:
    QHash<QString, QString> m_resolved;
};

// Which media files a project uses, where each is found, and the names their copies get in the
// bundle. Media are an Image component's "imagePath", a Video component's "videoPath", any
// component's "backgroundImagePath", and the image of a screen background or of the project's
// default background whose type is Image. Nothing here touches a file.
namespace DeploymentResources {

// The data file's own name inside the Resources folder; no media copy may take it.
inline constexpr QStringView dataFileName = u"StalloraData.xml";

// "file://" URLs give their decoded path, absolute paths are taken as written, everything else
// goes through PathResolver::resolvePath; an absolute result is then cleaned of "." and ".."
// segments and doubled "/" (QDir::cleanPath). Never fails.
QString resolveStoredPath(const QString &storedPath);

// One reference per distinct resolved path (a later find replaces an earlier one, keeping what
// the file is shown as by both), sorted by resolved path in code-point order.
QList<DeploymentResourceReference> collectResourceReferences(const KioskProject &project,
                                                             const MediaPaths &paths = {});

// The distinct resolved paths, in code-point order.
QStringList resolvedResourcePaths(const KioskProject &project, const MediaPaths &paths = {});

// Each resolved path's file name, made unique: a name already given (letter case ignored, since
// the player may run on a file system that ignores it) or reserved (empty, ".", "..", the data
// file's name) gets "-2", "-3", ... before its extension. A leading full stop belongs to the
// base name; the full stop before the extension is written even when the extension is empty.
UniqueNames uniqueResourceNames(const KioskProject &project, const MediaPaths &paths = {});

// "Resources/" and the unique name of the file a stored reference resolves to, or empty text for
// an empty reference or a file without a unique name.
QString bundleResourcePath(const QString &storedPath, const UniqueNames &uniqueNames,
                           const MediaPaths &paths = {});

// True for "imagePath", "videoPath" and "backgroundImagePath": the properties whose values are
// media references, whatever the component's kind.
bool isMediaPropertyKey(const QString &key);

// The text after a path's last "/".
QString lastPathComponent(const QString &path);

// "video" for the extensions mp4, mov and avi in any letter case, "image" for everything else.
QString resourceType(const QString &resolvedPath);

} // namespace DeploymentResources
