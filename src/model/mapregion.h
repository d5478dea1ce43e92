#pragma once

#include "model/modeltext.h"

// What a Map component shows: a centre and the extent around it, in metres, both north to south
// and west to east. Every value is finite and in range, so that it can go into a map page as a
// plain number.
struct MapRegion
{
    static constexpr double defaultLatitude = 37.3349;
    static constexpr double defaultLongitude = -122.0090;
    static constexpr double defaultSpan = 500;
    static constexpr double minimumSpan = 50;
    static constexpr double maximumSpan = 2'000'000;

    double latitude = defaultLatitude;
    double longitude = defaultLongitude;
    double spanMetres = defaultSpan;

    // Reads "latitude", "longitude" and "zoom" (the span). Unreadable or non-finite coordinates
    // give the defaults; the latitude is clamped to [-90, 90] and the longitude wrapped into
    // [-180, 180]. The span is limited to [50, 2,000,000]: not-a-number and infinity give the
    // largest span, minus infinity the smallest.
    static MapRegion fromProperties(const StringMap &properties);

    bool operator==(const MapRegion &) const = default;
};
