#include "components/livewidgethost.h"

#include <QEvent>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainterPath>
#include <QRegion>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Hidden at once and deleted when control returns to the event loop: the widget may be the one
// whose signal led to its item's end (a click in a page that changes the screen).
void dispose(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}

} // namespace

LiveWidgetHost::LiveWidgetHost(QGraphicsView *view)
    : QObject(view), m_view(view), m_viewport(view->viewport())
{
    m_viewport->installEventFilter(this);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &LiveWidgetHost::sync);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &LiveWidgetHost::sync);
    adoptScene();
}

LiveWidgetHost::~LiveWidgetHost()
{
    for (Placement &placement : m_placements)
        delete placement.widget.data();
}

LiveWidgetHost *LiveWidgetHost::install(QGraphicsView *view)
{
    if (LiveWidgetHost *host = of(view))
        return host;
    return new LiveWidgetHost(view);
}

LiveWidgetHost *LiveWidgetHost::of(const QGraphicsView *view)
{
    return view ? view->findChild<LiveWidgetHost *>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

LiveWidgetHost *LiveWidgetHost::forItem(const QGraphicsItem *item)
{
    if (!item || !item->scene())
        return nullptr;
    const QList<QGraphicsView *> views = item->scene()->views();
    for (const QGraphicsView *view : views)
        if (LiveWidgetHost *host = of(view); host && view->scene() == item->scene())
            return host;
    return nullptr;
}

void LiveWidgetHost::attach(QGraphicsObject *item, QWidget *widget, ScaleHandler onScale)
{
    detach(item);
    widget->setParent(m_view->viewport());
    connect(item, &QObject::destroyed, this, &LiveWidgetHost::dropDeletedItems);
    m_placements.push_back({item, widget, std::move(onScale)});
    place(m_placements.back());

    // Widgets lie in the order of their items, so that a page above another covers it.
    if (m_scene) {
        const QList<QGraphicsItem *> stacking = m_scene->items(Qt::AscendingOrder);
        for (QGraphicsItem *stacked : stacking)
            if (QWidget *stackedWidget = widgetFor(stacked->toGraphicsObject()))
                stackedWidget->raise();
    }
}

void LiveWidgetHost::dropDeletedItems()
{
    // A deleted item's pointer is already cleared when it says so; the entries left without one
    // are its.
    for (auto it = m_placements.begin(); it != m_placements.end();)
        if (!it->item) {
            dispose(it->widget);
            it = m_placements.erase(it);
        } else {
            ++it;
        }
}

void LiveWidgetHost::detach(const QGraphicsObject *item)
{
    for (auto it = m_placements.begin(); it != m_placements.end(); ++it)
        if (it->item == item) {
            remove(it);
            return;
        }
}

void LiveWidgetHost::remove(std::vector<Placement>::iterator placement)
{
    if (placement->item)
        disconnect(placement->item, &QObject::destroyed, this, nullptr);
    dispose(placement->widget);
    m_placements.erase(placement);
}

QWidget *LiveWidgetHost::widgetFor(const QGraphicsObject *item) const
{
    if (!item)
        return nullptr;
    for (const Placement &placement : m_placements)
        if (placement.item == item)
            return placement.widget;
    return nullptr;
}

void LiveWidgetHost::sync()
{
    // Placing a widget can come back here through the viewport's events.
    if (m_syncing)
        return;
    m_syncing = true;
    if (m_view->scene() != m_scene)
        adoptScene();
    for (Placement &placement : m_placements)
        place(placement);
    m_syncing = false;
}

void LiveWidgetHost::adoptScene()
{
    if (m_scene)
        disconnect(m_scene, nullptr, this, nullptr);
    for (auto it = m_placements.begin(); it != m_placements.end();)
        if (!it->item || it->item->scene() != m_view->scene()) {
            if (it->item)
                disconnect(it->item, &QObject::destroyed, this, nullptr);
            dispose(it->widget);
            it = m_placements.erase(it);
        } else {
            ++it;
        }
    m_scene = m_view->scene();
    if (!m_scene)
        return;
    connect(m_scene, &QGraphicsScene::changed, this, &LiveWidgetHost::sync);
    const QList<QGraphicsItem *> items = m_scene->items();
    for (QGraphicsItem *item : items)
        if (auto *client = dynamic_cast<LiveWidgetClient *>(item))
            client->liveWidgetHostAvailable(*this);
}

namespace {

// The pixels inside `polygon`; rectangles, the usual clip, are rounded as widget frames are, so
// that the edges of the cut match those of the drawn items.
QRegion regionOf(const QPolygonF &polygon)
{
    const QRectF bounds = polygon.boundingRect();
    const bool rectangle =
        polygon.size() <= 5 && std::all_of(polygon.begin(), polygon.end(), [&](QPointF p) {
            return (p.x() == bounds.left() || p.x() == bounds.right()) &&
                   (p.y() == bounds.top() || p.y() == bounds.bottom());
        });
    if (!rectangle)
        return QRegion(polygon.toPolygon());
    const QPoint topLeft(qRound(bounds.left()), qRound(bounds.top()));
    const QPoint bottomRight(qRound(bounds.right()), qRound(bounds.bottom()));
    return QRegion(QRect(topLeft, bottomRight - QPoint(1, 1)));
}

} // namespace

void LiveWidgetHost::place(Placement &placement)
{
    QGraphicsObject *item = placement.item;
    QWidget *widget = placement.widget;
    if (!item || !widget)
        return;
    if (item->scene() != m_view->scene() || !item->isVisible() || item->effectiveOpacity() <= 0) {
        widget->hide();
        return;
    }
    // Upright, of the item's size at the view's scale, centred where the item's centre lands.
    const QTransform transform = item->sceneTransform() * m_view->viewportTransform();
    const QRectF frame = item->boundingRect();
    const QPointF centre = transform.map(frame.center());
    const double scaleX = std::hypot(transform.m11(), transform.m12());
    const double scaleY = std::hypot(transform.m21(), transform.m22());
    const double width = frame.width() * scaleX;
    const double height = frame.height() * scaleY;
    const QPoint topLeft(qRound(centre.x() - width / 2), qRound(centre.y() - height / 2));
    const QPoint bottomRight(qRound(centre.x() + width / 2), qRound(centre.y() + height / 2));
    const QRect geometry(topLeft, bottomRight - QPoint(1, 1));
    if (item->isClipped()) {
        // An ancestor that clips its children (a screen's background) clips the widget too.
        const QPolygonF clip =
            transform.map(item->clipPath()).toFillPolygon().translated(-geometry.topLeft());
        const QRegion visible = regionOf(clip) & QRegion(0, 0, geometry.width(), geometry.height());
        if (visible.isEmpty()) {
            widget->hide();
            return;
        }
        if (widget->mask() != visible)
            widget->setMask(visible);
    } else if (!widget->mask().isEmpty()) {
        widget->clearMask();
    }
    widget->setGeometry(geometry);
    const double scale = std::sqrt(scaleX * scaleY);
    if (scale != placement.scale) {
        placement.scale = scale;
        if (placement.onScale)
            placement.onScale(scale);
    }
    widget->show();
}

bool LiveWidgetHost::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport still reports events while the view is being destroyed, when the view is no
    // longer a scroll area that can be asked for it: compare with the one known from the start.
    if (watched == m_viewport &&
        (event->type() == QEvent::Paint || event->type() == QEvent::Resize))
        sync();
    return QObject::eventFilter(watched, event);
}
