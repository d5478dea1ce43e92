#pragma once

#include "components/livecomponentview.h"
#include "components/stackedcontent.h"
#include "model/mapregion.h"

#include <QPainterPath>

class MapView;

// A Map component: the region of "latitude", "longitude" and "zoom" (metres). On the canvas a
// card with the map symbol, the centre and the span, which takes no clicks; in the preview a
// live map that the visitor can pan and zoom, over the same card, which stays in view until the
// map is drawn. Both are outlined by a faint grey rounded frame.
class MapComponentView : public LiveComponentView
{
    Q_OBJECT

public:
    explicit MapComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

    const MapRegion &region() const { return m_region; }
    // The card's texts, top to bottom.
    QStringList placeholderTexts() const { return m_card.texts(); }
    // The live map while one is shown.
    MapView *mapView() const;

protected:
    void prepare(const ComponentViewInputs *previous) override;
    bool wantsLiveWidget() const override;
    QWidget *makeLiveWidget() override;
    void updateLiveWidget(QWidget *widget) override;
    void scaleLiveWidget(QWidget *widget, double scale) override;

private:
    MapRegion m_region;
    QPainterPath m_outline;
    StackedContent m_card;
};
