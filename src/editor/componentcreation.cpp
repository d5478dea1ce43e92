/*
 * Builds a new component from the kind's defaults. For Image and Video it also takes the URL
 * waiting for that kind in the shared drop store, erasing it so the next component of the kind
 * does not reuse it. A local file is stored as a bookmark reference. A web address is logged and
 * the media path stays empty.
 */
#include "editor/componentcreation.h"

#include "editor/componentdefaults.h"
#include "model/componentproperties.h"
#include "model/pathresolver.h"
#include "platform/applogger.h"
#include "state/filedropmanager.h"

PlacedComponent ComponentCreation::make(ComponentType type, Point position)
{
    PlacedComponent component = ComponentDefaults::make(type, position);
    if (type == ComponentType::image || type == ComponentType::video) {
        auto &pending = FileDropManager::shared().pendingFileURLs;
        const auto it = pending.find(type);
        std::optional<QUrl> url;
        if (it != pending.end()) {
            url = it->second;
            pending.erase(it);
        }
        QString reference;
        if (url && url->isLocalFile()) {
            reference = PathResolver::createBookmark(*url);
        } else if (url) {
            // A web address is no file that can be bookmarked or copied into a bundle.
            AppLogger::shared().error(
                QStringLiteral("Not storing a dropped web address as media: ") +
                AppLogger::loggableAddress(*url));
        }
        // `reference` is empty when no URL was waiting or it was a web address, which matches the
        // default empty path.
        component.properties[type == ComponentType::image ? PropertyKeys::imagePath
                                                          : PropertyKeys::videoPath] = reference;
    }
    return component;
}
