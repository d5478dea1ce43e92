/*
 * Tests the map component on the canvas and in the preview, and the web page that draws the map.
 * On the canvas the view shows a card with the region as text and no widget. In the preview, a
 * LiveWidgetHost must be installed on the view so the component's MapView widget can be laid over
 * the item. The tests then read the Leaflet map's centre and extent back through JavaScript. Tile
 * requests go to a local test server, whose URL is stored under MapService's tile-template setting
 * before the renderer is built.
 */
#include "common/testsupport.h"
#include "componenttestsupport.h"
#include "webtestsupport.h"

#include "components/componentrenderer.h"
#include "components/guardedwebpage.h"
#include "components/livewidgethost.h"
#include "components/mapcomponentview.h"
#include "components/mapview.h"
#include "platform/mapservice.h"
#include "platform/userdefaults.h"

#include <QGraphicsView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

// What the page's map shows: its centre and its extent north to south, in metres.
struct Shown
{
    double latitude = 0;
    double longitude = 0;
    double spanMetres = 0;
};

// Runs a script in the page that reads the Leaflet map's centre. It measures the span as the
// distance between the south and north bounds along the centre's longitude, then returns both as
// JSON and parses it here. Missing keys read as 0.
Shown shownBy(MapView &map)
{
    const QString json =
        evaluate(map.webView()->page(),
                 "(() => { const c = map.getCenter(), b = map.getBounds();"
                 "return JSON.stringify({lat: c.lat, lng: c.lng, span: map.distance("
                 "L.latLng(b.getSouth(), c.lng), L.latLng(b.getNorth(), c.lng))}); })()")
            .toString();
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    return {object["lat"].toDouble(), object["lng"].toDouble(), object["span"].toDouble()};
}

// A tile URL on the test server, with placeholders for zoom, x and y, so tile requests can be
// matched by path.
QString tileTemplate(const LocalWebServer &server)
{
    return server.origin() + "/tiles/{z}/{x}/{y}.png";
}

} // namespace

TEST(MapComponentView, TheCanvasShowsACardWithTheRegion)
{
    struct Case
    {
        StringMap properties;
        QStringList texts;
    };
    // The default region reads as 500 m. Latitude 95 is shown as 90 and longitude 190 as -170. A
    // zoom of 5000000 is shown as 2000 km. An unreadable latitude such as "48,85" falls back to
    // the default, while the zoom of 1500 still reads as 1.5 km.
    const Case cases[] = {
        {{}, {"Map", "37.3349, -122.0090", "500 m"}},
        {{{"latitude", "95"}, {"longitude", "190"}, {"zoom", "5000000"}},
         {"Map", "90.0000, -170.0000", "2000 km"}},
        {{{"latitude", "48,85"}, {"zoom", "1500"}}, {"Map", "37.3349, -122.0090", "1.5 km"}},
    };
    for (const Case &c : cases) {
        MapComponentView view(
            {.component = componentOf(ComponentType::map, {200, 150}, c.properties)});
        EXPECT_EQ(view.placeholderTexts(), c.texts);
        EXPECT_EQ(view.region(), MapRegion::fromProperties(c.properties));
        EXPECT_EQ(view.liveWidget(), nullptr);
    }
}

TEST(MapComponentView, ThePreviewMapIsFittedToTheRegionThroughTheSetting)
{
    TemporaryDefaults temporaryDefaults;
    LocalWebServer server;
    // The setting has to be in place before the renderer exists, since the map view takes its tile
    // template when it is made. TemporaryDefaults keeps this value from reaching other tests.
    UserDefaults::standard().setValue(MapService::tileUrlTemplateKey.toString(),
                                      tileTemplate(server));
    QGraphicsScene scene(0, 0, 800, 600);
    QGraphicsView view(&scene);
    view.resize(700, 500);
    view.show();
    LiveWidgetHost::install(&view);
    const PlacedComponent component =
        componentOf(ComponentType::map, {300, 300},
                    {{"latitude", "48.8584"}, {"longitude", "362.2945"}, {"zoom", "2000"}});
    ComponentRenderer renderer({.component = component, .isPreviewMode = true});
    renderer.setPos(20, 30);
    scene.addItem(&renderer);
    auto *content = qobject_cast<MapComponentView *>(renderer.contentView());
    ASSERT_NE(content, nullptr);
    MapView *map = content->mapView();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(eventually([&] { return map->isReady(); }));
    // The widget sits where the view shows the item's scene position 20, 30 and has the frame's
    // 300 × 300 size, at view scale 1.
    EXPECT_EQ(map->geometry(), QRect(view.mapFromScene(20, 30), QSize(300, 300)));
    EXPECT_TRUE(map->webView()->isVisible());

    Shown shown = shownBy(*map);
    EXPECT_NEAR(shown.latitude, 48.8584, 1e-4);
    EXPECT_NEAR(shown.longitude, 2.2945, 1e-4);
    // A tolerance of 20 m on 2000 m allows 1 % for the span that pixel rounding gives.
    EXPECT_NEAR(shown.spanMetres, 2000, 20);

    // Tiles come from the configured server, which learns who asks.
    ASSERT_TRUE(eventually([&] {
        return server.requests().size() > 0 && QRegularExpression("^/tiles/\\d+/\\d+/\\d+\\.png$")
                                                   .match(server.requests().first().path)
                                                   .hasMatch();
    }));
    // The tile server records each request's user agent, so the prefix the map sends can be
    // checked.
    EXPECT_TRUE(server.requests().first().userAgent.startsWith("Stallora/"));

    // Changing only the properties through setInputs must move the map that already exists,
    // without a new widget.
    ComponentViewInputs moved = renderer.inputs();
    moved.component.properties = {
        {"latitude", "-33.8568"}, {"longitude", "151.2153"}, {"zoom", "50000"}};
    renderer.setInputs(moved);
    // The map's origin is a whole pixel, so its centre is good to half a pixel, here ~170 m.
    ASSERT_TRUE(eventually([&] { return std::abs(shownBy(*map).latitude + 33.8568) < 0.01; }));
    shown = shownBy(*map);
    EXPECT_NEAR(shown.latitude, -33.8568, 0.002);
    EXPECT_NEAR(shown.longitude, 151.2153, 0.002);
    EXPECT_NEAR(shown.spanMetres, 50000, 500);
    // The renderer lives on the stack, so it is taken out of the scene before the scene's
    // destructor would delete it.
    scene.removeItem(&renderer);
}

TEST(MapView, ThePageNeverNavigatesAway)
{
    LocalWebServer server;
    MapView map(tileTemplate(server), MapService::leafletFolder.toString());
    map.resize(200, 200);
    map.show();
    map.setRegion({});
    ASSERT_TRUE(eventually([&] { return map.isReady(); }));
    // The map's page must be a GuardedWebPage, or the navigation guard below is not in place.
    auto *page = qobject_cast<GuardedWebPage *>(map.webView()->page());
    ASSERT_NE(page, nullptr);
    QSignalSpy blocked(page, &GuardedWebPage::navigationBlocked);
    evaluate(page, "location.href = '" + server.url("/elsewhere").toString() + "'");
    ASSERT_TRUE(eventually([&] { return blocked.size() == 1; }));
    // The blocked navigation never reaches the server, and the web view still shows the local
    // page, whose URL scheme is "file".
    EXPECT_FALSE(server.pagePaths().contains("/elsewhere"));
    EXPECT_EQ(map.webView()->url().scheme(), "file");
}

TEST(MapView, WithoutLeafletTheMapStaysHidden)
{
    // An empty temporary folder stands in for the Leaflet folder, so the page loads without the
    // library. The tile URL never gets used.
    QTemporaryDir empty;
    MapView map("http://127.0.0.1:9/{z}/{x}/{y}.png", empty.path());
    QSignalSpy loaded(map.webView()->page(), &QWebEnginePage::loadFinished);
    map.resize(200, 200);
    map.show();
    map.setRegion({});
    ASSERT_TRUE(eventually([&] { return loaded.size() == 1; }));
    // Scripts run in order: once this one answers, the map has had its turn.
    EXPECT_EQ(evaluate(map.webView()->page(), "typeof L").toString(), "undefined");
    EXPECT_FALSE(map.isReady());
    // A page without Leaflet never becomes ready, and its web view stays hidden instead of showing
    // a blank map.
    EXPECT_FALSE(map.webView()->isVisible());
}
