/*
 * Reads the tile address template from the user defaults and falls back to the built-in template
 * when it is absent or not a web address.
 */
#include "platform/mapservice.h"

#include "platform/applogger.h"
#include "platform/userdefaults.h"

bool MapService::isWebTemplate(const QString &urlTemplate)
{
    return urlTemplate.startsWith(u"https://", Qt::CaseInsensitive) ||
           urlTemplate.startsWith(u"http://", Qt::CaseInsensitive);
}

QString MapService::tileUrlTemplate(const UserDefaults &defaults)
{
    const QString key = tileUrlTemplateKey.toString();
    if (!defaults.contains(key))
        return defaultTileUrlTemplate.toString();
    const QString stored = defaults.string(key).trimmed();
    if (isWebTemplate(stored))
        return stored;
    AppLogger::shared().error(u"Map tile address is not an http or https address: " + stored);
    return defaultTileUrlTemplate.toString();
}
