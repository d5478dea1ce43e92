/*
 * Wraps a QWebEngineView that loads a page built from inline HTML and the Leaflet files of a local
 * folder, and drives it only through two script calls taking JSON. The view stays hidden until
 * loading finishes, the start call has set up the map and the show call for a region returns true;
 * then it is shown and ready() is emitted, once. m_loaded holds back region calls until the page
 * has loaded, and setRegion before that only stores the region, which onLoadFinished sends.
 * setScale forwards the view's scale as the page's zoom factor.
 */
#include "components/mapview.h"

#include "components/guardedwebpage.h"
#include "components/webviewcomponent.h"
#include "platform/mapservice.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>

namespace {

// Maps keep nothing on disk, and tell the tile server who asks, as tile servers require.
QWebEngineProfile *mapProfile()
{
    // The profile is made on the first call and kept for later ones; it is parented to the
    // application so it lives as long as it does.
    static QWebEngineProfile *profile = [] {
        auto *made = new QWebEngineProfile(QCoreApplication::instance());
        // The application's own identifier is put in front of the engine's default agent string,
        // which is kept after it.
        made->setHttpUserAgent(QStringLiteral("Stallora/" STALLORA_VERSION " (kiosk editor map) ") +
                               made->httpUserAgent());
        return made;
    }();
    return profile;
}

QByteArray json(const QJsonObject &object)
{
    // Compact JSON is one line of text and reads as a JavaScript object literal, so it can be
    // pasted into a script call as plain data.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

// The page's fit clamps the latitude to the Mercator limit, centres on the region and takes the
// zoom at which a box of `span` metres around the centre fits; zoomSnap 0 allows fractional zooms,
// and tiles past level 19 are the level-19 tiles enlarged. A resize refits until the visitor
// presses, scrolls, touches or types in the map, and each new region clears that. Both entry
// functions return true, so a caller can tell a call that ran from one that failed.
QString MapView::pageHtml()
{
    // Values reach the page only as JSON through stalloraStart() and stalloraShow().
    return QStringLiteral(R"(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<link rel="stylesheet" href="leaflet.css">
<script src="leaflet.js"></script>
<style>
html, body, #map { margin: 0; width: 100%; height: 100%; }
#map { background: #dddddd; }
#outline {
  position: absolute; left: 0; top: 0; right: 0; bottom: 0; box-sizing: border-box;
  border: 1px solid rgba(142, 142, 147, 0.25); border-radius: 6px;
  pointer-events: none; z-index: 1000;
}
</style>
</head>
<body>
<div id="map"></div>
<div id="outline"></div>
<script>
"use strict";
let map = null;
let region = null;
let moved = false;

function fit() {
  // Web Mercator ends short of the poles.
  const limit = L.Projection.SphericalMercator.MAX_LATITUDE;
  const latitude = Math.max(-limit, Math.min(limit, region.latitude));
  // Leaflet learns of a new size only on its next animation frame, which hidden pages skip.
  map.invalidateSize({ animate: false, pan: false });
  // Fitting the bounds would centre them in projected space, off the centre for large spans.
  const centre = L.latLng(latitude, region.longitude);
  map.setView(centre, map.getBoundsZoom(centre.toBounds(region.span)), { animate: false });
}

function stalloraStart(options) {
  map = L.map("map", { zoomSnap: 0, maxZoom: 22 });
  L.tileLayer(options.tiles, {
    attribution: options.attribution, maxNativeZoom: 19, maxZoom: 22
  }).addTo(map);
  // Until the visitor moves the map, it keeps showing the region whatever its size.
  for (const type of ["mousedown", "wheel", "touchstart", "keydown"])
    document.getElementById("map").addEventListener(type, () => { moved = true; }, true);
  window.addEventListener("resize", () => { if (region && !moved) fit(); });
  return true;
}

function stalloraShow(next) {
  region = next;
  moved = false;
  fit();
  return true;
}
</script>
</body>
</html>
)");
}

// m_view is built before m_page, as their declaration order requires, and the page is a child of
// the view; it is made with no navigation allowed.
MapView::MapView(const QString &tileUrlTemplate, const QString &leafletFolder, QWidget *parent)
    : QWidget(parent), m_view(new QWebEngineView(this)),
      m_page(new GuardedWebPage(mapProfile(), GuardedWebPage::Navigation::none, m_view)),
      m_tileUrlTemplate(tileUrlTemplate)
{
    QWebEngineSettings *settings = m_page->settings();
    // With error pages off, a failed load shows nothing, and the card beneath stays in view.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // The page is a local file: its script and style sheet are files beside its base address,
    // its tiles come from the tile server.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    m_view->setPage(m_page);
    // Hidden until the show call succeeds in showRegion.
    m_view->hide();
    connect(m_page, &QWebEnginePage::loadFinished, this, &MapView::onLoadFinished);
    // Without the trailing slash the base address names the folder as a file: for "/opt/leaflet",
    // "leaflet.js" would resolve to /opt/leaflet.js instead of /opt/leaflet/leaflet.js.
    QString folder = leafletFolder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    m_page->setHtml(pageHtml(), QUrl::fromLocalFile(folder));
}

MapView::~MapView()
{
    // The page answers scripts still running with nothing as it goes; this view must still be
    // whole then.
    delete m_view;
}

void MapView::setRegion(const MapRegion &region)
{
    // An equal region returns here, so the map stays where the visitor has panned or zoomed it.
    if (m_region == region)
        return;
    m_region = region;
    // Before the page has loaded the region is only kept; onLoadFinished sends it.
    if (m_loaded)
        showRegion();
}

void MapView::setScale(double scale)
{
    // Scales outside the engine's range are held to its ends: any scale below minimumZoom gives
    // minimumZoom.
    m_view->setZoomFactor(
        std::clamp(scale, WebViewComponent::minimumZoom, WebViewComponent::maximumZoom));
}

void MapView::resizeEvent(QResizeEvent *)
{
    // The page is sized even while hidden, so that the map is fitted to its final size.
    m_view->setGeometry(rect());
}

void MapView::onLoadFinished(bool ok)
{
    // A failed load leaves the view hidden for good; m_loaded makes the start call run only on the
    // first successful load.
    if (!ok || m_loaded)
        return;
    m_loaded = true;
    const QJsonObject options{
        {QStringLiteral("tiles"), m_tileUrlTemplate},
        {QStringLiteral("attribution"), m_tileUrlTemplate == MapService::defaultTileUrlTemplate
                                            ? MapService::defaultTileAttribution.toString()
                                            : QString()},
    };
    m_page->runJavaScript(u"stalloraStart(" + QString::fromUtf8(json(options)) + u")");
    // A region set before the page loaded is sent now.
    if (m_region)
        showRegion();
}

void MapView::showRegion()
{
    const QJsonObject region{
        {QStringLiteral("latitude"), m_region->latitude},
        {QStringLiteral("longitude"), m_region->longitude},
        {QStringLiteral("span"), m_region->spanMetres},
    };
    // The result is true only when the page's show function ran; m_ready limits showing and
    // ready() to the first such result.
    m_page->runJavaScript(u"stalloraShow(" + QString::fromUtf8(json(region)) + u")",
                          [this](const QVariant &result) {
                              // Without Leaflet the call fails and gives nothing back.
                              if (m_ready || result != QVariant(true))
                                  return;
                              m_ready = true;
                              m_view->show();
                              Q_EMIT ready();
                          });
}
