/*
 * Turns a Map component's stored properties into a MapRegion whose numbers are finite and in
 * range.
 */
#include "model/mapregion.h"

#include "model/componentproperties.h"
#include "model/numbertext.h"
#include "model/propertyreader.h"

#include <algorithm>
#include <cmath>

namespace {

double wrappedLongitude(double longitude)
{
    // Values already in range pass through unchanged, so 180 stays 180 instead of wrapping to
    // -180.
    if (longitude >= -180 && longitude <= 180)
        return longitude;
    // fmod keeps the sign of its dividend, hence the correction. 190 gives fmod(370, 360) = 10,
    // then 10 − 180 = −170. −190 gives −10, plus 360 is 350, then 350 − 180 = 170.
    double wrapped = std::fmod(longitude + 180, 360);
    if (wrapped < 0)
        wrapped += 360;
    return wrapped - 180;
}

double limitedSpan(const StringMap &properties)
{
    const auto it = properties.constFind(PropertyKeys::zoom);
    const double span = it == properties.cend()
                            ? MapRegion::defaultSpan
                            : NumberText::toDouble(it.value(), MapRegion::defaultSpan);
    // Not-a-number would pass through min and max unchanged, so it is mapped to the largest span.
    // Infinity clamps to the largest span and minus infinity to the smallest.
    if (std::isnan(span))
        return MapRegion::maximumSpan;
    return std::max(std::min(span, MapRegion::maximumSpan), MapRegion::minimumSpan);
}

} // namespace

MapRegion MapRegion::fromProperties(const StringMap &properties)
{
    const PropertyReader read(properties);
    return MapRegion{
        .latitude = std::clamp(read.number(PropertyKeys::latitude, defaultLatitude), -90.0, 90.0),
        .longitude = wrappedLongitude(read.number(PropertyKeys::longitude, defaultLongitude)),
        .spanMetres = limitedSpan(properties),
    };
}
