#pragma once

#include <QString>

class UserDefaults;

// Where map pictures come from. The tile server is a preference so that a site can use its own;
// the map page's script comes from the system's Leaflet package, so maps need no download of
// code.
namespace MapService {

// The user defaults key of the tile address template ("{z}", "{x}", "{y}" and "{s}" as Leaflet
// fills them in).
inline constexpr QStringView tileUrlTemplateKey = u"mapTileURLTemplate";
inline constexpr QStringView defaultTileUrlTemplate =
    u"https://tile.openstreetmap.org/{z}/{x}/{y}.png";
// Credit shown on maps drawn from the default tile server.
inline constexpr QStringView defaultTileAttribution =
    u"&copy; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> contributors";
// Leaflet's script and style sheet as Debian's libjs-leaflet installs them.
inline constexpr QStringView leafletFolder = u"/usr/share/javascript/leaflet/";

// True for a template that starts with http:// or https:// (any letter case).
bool isWebTemplate(const QString &urlTemplate);

// The stored template, or the default when none is stored or the stored one is not a web address
// (which is logged).
QString tileUrlTemplate(const UserDefaults &defaults);

} // namespace MapService
