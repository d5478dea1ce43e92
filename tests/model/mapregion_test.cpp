/*
 * Tests MapRegion::fromProperties, which reads the "latitude", "longitude" and "zoom" texts of a
 * property map into a region. Unreadable or non-finite coordinates fall back to the defaults.
 * Latitude is clamped to [-90, 90], longitude is wrapped into [-180, 180], and the span is held to
 * [50, 2,000,000] metres, with 500 for a missing or unreadable zoom.
 */
#include "common/modeltestsupport.h"
#include "model/mapregion.h"

#include <gtest/gtest.h>

TEST(MapRegion, ReadsClampsAndWrapsEachValue)
{
    struct Case
    {
        StringMap properties;
        MapRegion expected;
    };
    const double lat = MapRegion::defaultLatitude;
    const double lon = MapRegion::defaultLongitude;
    // Wrapping adds or takes whole turns of 360: 190 gives -170, 540 gives -180 and -725.5 gives
    // -5.5. A zoom of "nan" is readable and lands on the upper bound, while "abc" and " 500" are
    // unreadable and give 500.
    const Case cases[] = {
        {{}, {lat, lon, 500}},
        {{{"latitude", "48.85"}, {"longitude", "2.35"}, {"zoom", "1200"}}, {48.85, 2.35, 1200}},
        // Unreadable or non-finite coordinates fall back to the defaults.
        {{{"latitude", "48,85"}, {"longitude", " 2.35"}}, {lat, lon, 500}},
        {{{"latitude", "nan"}, {"longitude", "inf"}}, {lat, lon, 500}},
        {{{"latitude", "-1e999"}, {"longitude", ""}}, {lat, lon, 500}},
        // Latitudes are clamped, longitudes wrapped; values in range stay exactly as read.
        {{{"latitude", "95"}, {"longitude", "180"}}, {90, 180, 500}},
        {{{"latitude", "-1e300"}, {"longitude", "-180"}}, {-90, -180, 500}},
        {{{"longitude", "190"}}, {lat, -170, 500}},
        {{{"longitude", "-190"}}, {lat, 170, 500}},
        {{{"longitude", "540"}}, {lat, -180, 500}},
        {{{"longitude", "-725.5"}}, {lat, -5.5, 500}},
        // The span is limited to [50, 2,000,000].
        {{{"zoom", "10"}}, {lat, lon, 50}},
        {{{"zoom", "5000000"}}, {lat, lon, 2'000'000}},
        {{{"zoom", "-3"}}, {lat, lon, 50}},
        {{{"zoom", "nan"}}, {lat, lon, 2'000'000}},
        {{{"zoom", "inf"}}, {lat, lon, 2'000'000}},
        {{{"zoom", "-inf"}}, {lat, lon, 50}},
        {{{"zoom", "abc"}}, {lat, lon, 500}},
        {{{"zoom", ""}}, {lat, lon, 500}},
        {{{"zoom", " 500"}}, {lat, lon, 500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.properties.toStdMap()));
        const MapRegion region = MapRegion::fromProperties(c.properties);
        EXPECT_DOUBLE_EQ(region.latitude, c.expected.latitude);
        EXPECT_DOUBLE_EQ(region.longitude, c.expected.longitude);
        EXPECT_DOUBLE_EQ(region.spanMetres, c.expected.spanMetres);
    }
}

TEST(MapRegion, HugeLongitudesStayInRange)
{
    // 1.7976931348623157e308 is the largest finite double; for values this large only the range is
    // checked, not where they land.
    for (const char *text : {"1e300", "-1e300", "1.7976931348623157e308"}) {
        const double longitude = MapRegion::fromProperties({{"longitude", text}}).longitude;
        EXPECT_GE(longitude, -180) << text;
        EXPECT_LE(longitude, 180) << text;
    }
}
