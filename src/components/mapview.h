#pragma once

#include "model/mapregion.h"

#include <QWidget>

#include <optional>

class GuardedWebPage;
class QWebEngineView;

// A live map: a page of our own that draws Leaflet's map of tiles from a tile server, fitted to a
// region. The page comes with its script from the local Leaflet folder, so it works offline
// (unreachable tiles leave a grey map). The page stays hidden until the map is drawn, so a page
// that fails, or a missing Leaflet, leaves whatever lies beneath (the component's card) in view.
// Links in the page (the tile credit) lead nowhere: the page never navigates away.
class MapView : public QWidget
{
    Q_OBJECT

public:
    explicit MapView(const QString &tileUrlTemplate, const QString &leafletFolder,
                     QWidget *parent = nullptr);
    ~MapView() override;

    // Fits the map to `region` now, or once the page has loaded; a region equal to the last one
    // leaves the map where the visitor has moved it.
    void setRegion(const MapRegion &region);
    // Zooms the page by `scale` within the engine's limits.
    void setScale(double scale);

    // True once the map is drawn and shown.
    bool isReady() const { return m_ready; }
    QWebEngineView *webView() const { return m_view; }

    // The text of the map page.
    static QString pageHtml();

Q_SIGNALS:
    void ready();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onLoadFinished(bool ok);
    void showRegion();

    QWebEngineView *m_view;
    GuardedWebPage *m_page;
    QString m_tileUrlTemplate;
    std::optional<MapRegion> m_region;
    bool m_loaded = false;
    bool m_ready = false;
};
