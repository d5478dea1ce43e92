/*
 * Draws a Map component as a faint grey rounded card showing the map symbol, the word "Map", the
 * centre and the span, and, in preview mode where the web engine can start, asks its
 * LiveComponentView base for a live MapView over that card. prepare reads the region from the
 * component's properties, rebuilds outline and card, sets the paint bounds and refreshes the live
 * widget; the constructor runs it once with no previous inputs. The base calls makeLiveWidget to
 * build the map, updateLiveWidget to hand it the region and scaleLiveWidget to pass the view's
 * scale.
 */
#include "components/mapcomponentview.h"

#include "components/mapview.h"
#include "components/platformstyle.h"
#include "components/webengineavailability.h"
#include "platform/l10n.h"
#include "platform/mapservice.h"
#include "platform/userdefaults.h"

#include <QPainter>

namespace {

constexpr double outlineWidth = 1;

// Spans under 1000 m are rounded to whole metres, others shown in kilometres with at most four
// significant digits: 742.6 gives "743 m", 2500 gives "2.5 km".
QString spanText(double metres)
{
    if (metres < 1000)
        return QString::number(qRound(metres)) + u" m";
    return QString::number(metres / 1000, 'g', 4) + u" km";
}

} // namespace

MapComponentView::MapComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent)
    : LiveComponentView(inputs, parent)
{
    prepare(nullptr);
}

void MapComponentView::prepare(const ComponentViewInputs *)
{
    using PlatformStyle::TextStyle;
    m_region = MapRegion::fromProperties(component().properties);
    const QRectF box = frame();
    // The stroke lies inside the frame, so that the live map covers all of the item.
    const double half = outlineWidth / 2;
    // With the 1-unit stroke, half is 0.5: a 100 by 60 frame gives a 99 by 59 path inset by half a
    // unit on each side, so the stroke's outer edge meets the frame.
    m_outline = PlatformStyle::roundedRect(box.adjusted(half, half, -half, -half), 6);
    const QColor secondary = PlatformStyle::secondary();
    const QFont caption2 = PlatformStyle::textStyleFont(TextStyle::caption2);
    m_card = StackedContent::column(
        {StackedContent::symbol(QStringLiteral("map"),
                                PlatformStyle::textStyleSize(TextStyle::title), secondary),
         StackedContent::text(L10n::tr("Map"), PlatformStyle::textStyleFont(TextStyle::caption),
                              secondary),
         StackedContent::text(QString::number(m_region.latitude, 'f', 4) + u", " +
                                  QString::number(m_region.longitude, 'f', 4),
                              caption2, secondary),
         StackedContent::text(spanText(m_region.spanMetres), caption2, secondary)},
        4);
    m_card.centreOn(box.center());
    setPaintBounds(box);
    refreshLiveWidget();
}

void MapComponentView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF box = frame();
    if (box.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The fill goes first so the card and the outline are drawn over it.
    painter->fillPath(m_outline, PlatformStyle::withAlpha(PlatformStyle::grey, 0.1));
    painter->save();
    // The clip, undone by restore before the stroke, keeps card texts longer than the frame from
    // spilling past it.
    painter->setClipRect(box, Qt::IntersectClip);
    m_card.paint(painter);
    painter->restore();
    painter->strokePath(m_outline,
                        QPen(PlatformStyle::withAlpha(PlatformStyle::grey, 0.25), outlineWidth));
}

MapView *MapComponentView::mapView() const
{
    // makeLiveWidget only ever makes MapViews, so the cast holds for any live widget this view
    // has.
    return static_cast<MapView *>(liveWidget());
}

bool MapComponentView::wantsLiveWidget() const
{
    // Outside preview mode, or where the web engine cannot start, only the painted card is shown.
    return inputs().isPreviewMode && WebEngineAvailability::canStartHere();
}

QWidget *MapComponentView::makeLiveWidget()
{
    return new MapView(MapService::tileUrlTemplate(UserDefaults::standard()),
                       MapService::leafletFolder.toString());
}

void MapComponentView::updateLiveWidget(QWidget *widget)
{
    static_cast<MapView *>(widget)->setRegion(m_region);
}

void MapComponentView::scaleLiveWidget(QWidget *widget, double scale)
{
    static_cast<MapView *>(widget)->setScale(scale);
}
