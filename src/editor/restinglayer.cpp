#include "editor/restinglayer.h"

#include "editor/canvasitems.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The scene's own threshold: an item fainter than this is not drawn.
bool isTransparent(qreal opacity)
{
    return opacity < 0.001;
}

// Whether a repaint of `repainted` (none: everything) covers most of `device`, as after a zoom
// or a scroll, rather than the few places an edit changed.
bool repaintsMostOf(const QRegion &repainted, const QPaintDevice &device)
{
    if (repainted.isEmpty())
        return true;
    qint64 area = 0;
    for (const QRect &rect : repainted)
        area += qint64(rect.width()) * rect.height();
    return 2 * area >= qint64(device.width()) * device.height();
}

} // namespace

bool RestingPictures::draw(QPainter *painter, const DraggableComponentView *view,
                           const QGraphicsItem *item, Making making,
                           const std::function<void(QPainter *, const QTransform &)> &paint)
{
    // As the scene does for a picture in device pixels: the item's bounds there, a pixel wider.
    const QTransform toDevice = painter->worldTransform();
    const QRectF bounds = toDevice.mapRect(item->boundingRect());
    // An item larger than what it is drawn on, far outside it or at no number at all, is drawn
    // directly: its picture would cost more than it saves, or not fit in memory.
    const QSizeF device(painter->device()->width(), painter->device()->height());
    const QRectF near(QPointF(-device.width(), -device.height()), device * 3);
    if (!qIsFinite(bounds.x()) || !qIsFinite(bounds.y()) ||
        !(bounds.width() <= device.width() && bounds.height() <= device.height()) ||
        !bounds.intersects(near))
        return false;
    const QRect deviceRect = bounds.toRect().adjusted(-1, -1, 1, 1);
    if (deviceRect.isEmpty())
        return true;
    std::vector<Picture> &pictures = m_pictures[view];
    auto picture = std::find_if(pictures.begin(), pictures.end(),
                                [&](const Picture &p) { return p.item == item; });
    if (picture == pictures.end())
        picture = pictures.insert(pictures.end(), Picture{item, 0, toDevice, deviceRect, 0});
    // A picture serves wherever the item moved by whole pixels, as the scene's does.
    const QTransform shift = picture->toDevice.inverted() * toDevice;
    const bool sameDrawing =
        shift.type() <= QTransform::TxTranslate && shift.dx() == std::round(shift.dx()) &&
        shift.dy() == std::round(shift.dy()) &&
        picture->deviceRect.translated(int(shift.dx()), int(shift.dy())) == deviceRect;
    const QPixmap *kept = sameDrawing ? m_pixels.object(picture->key) : nullptr;
    QPixmap pixmap;
    if (!kept) {
        picture->draws = sameDrawing ? picture->draws + 1 : 1;
        picture->toDevice = toDevice;
        picture->deviceRect = deviceRect;
        if (making == Making::never || picture->draws < 2)
            return false;
        pixmap = QPixmap(deviceRect.size());
        pixmap.fill(Qt::transparent);
        {
            QPainter painting(&pixmap);
            painting.setRenderHints(painter->renderHints());
            const QTransform toPicture =
                QTransform::fromTranslate(-deviceRect.left(), -deviceRect.top());
            painting.setWorldTransform(toDevice * toPicture);
            paint(&painting, toPicture);
        }
        m_pixels.remove(picture->key);
        picture->key = m_nextKey++;
        const qint64 kilobytes =
            qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8 / 1024;
        m_pixels.insert(picture->key, new QPixmap(pixmap), std::max<qint64>(1, kilobytes));
    }
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(deviceRect.topLeft(), kept ? *kept : pixmap);
    return true;
}

void RestingPictures::forget(const DraggableComponentView *view)
{
    const auto found = m_pictures.constFind(view);
    if (found == m_pictures.constEnd())
        return;
    for (const Picture &picture : *found)
        m_pixels.remove(picture.key);
    m_pictures.erase(found);
}

void RestingPictures::clear()
{
    m_pictures.clear();
    m_pixels.clear();
}

RestingLayer::RestingLayer(const CanvasContentView &page) : m_page(page)
{
    setAcceptedMouseButtons(Qt::NoButton);
    // The exposed area tells which views to draw.
    setFlag(ItemUsesExtendedStyleOption);
}

void RestingLayer::setRange(std::optional<double> above, std::optional<double> below)
{
    m_above = above;
    m_below = below;
}

QRectF RestingLayer::boundingRect() const
{
    return m_page.boundingRect();
}

void RestingLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (m_above && m_below && !(*m_above < *m_below))
        return;
    const QRectF exposed = option->exposedRect & boundingRect();
    if (exposed.isEmpty())
        return;
    const std::vector<RestingIndex::Found> &views = m_page.restingViewsIn(exposed);
    auto from = views.begin();
    auto to = views.end();
    if (m_above)
        from =
            std::upper_bound(views.begin(), views.end(), *m_above,
                             [](double value, const auto &view) { return value < view.stacking; });
    if (const auto hidden = m_page.hiddenBeneath())
        from = std::max(from, std::lower_bound(views.begin(), views.end(), *hidden,
                                               [](const auto &view, double value) {
                                                   return view.stacking < value;
                                               }));
    if (m_below)
        to = std::lower_bound(from, views.end(), *m_below,
                              [](const auto &view, double value) { return view.stacking < value; });
    if (from >= to)
        return;
    const QRegion repainted =
        painter->paintEngine() ? painter->paintEngine()->systemClip() : QRegion();
    const QTransform toPixels = painter->deviceTransform();
    // The layer stands at the scene's origin, untransformed.
    const QTransform sceneToDevice = painter->worldTransform();
    Painting painting{painter, sceneToDevice, widget, {}, nullptr, &m_page.restingPictures()};
    // A view repainted again and again (edits nearby) is drawn from a picture of it, made on its
    // second drawing at one zoom; a repaint of most of the view draws from the pictures it finds
    // and makes none, as it would make one of nearly every view shown.
    const RestingPictures::Making making = repaintsMostOf(repainted, *painter->device())
                                               ? RestingPictures::Making::never
                                               : RestingPictures::Making::whenRepeated;
    const bool complete = m_page.isComplete();
    // An item with a cache mode (a shape) gets its picture as a view does, from its second
    // drawing by repaints of a few places. Made at once, a repaint of the whole view would make
    // one of every shape shown (some 70 MB on a crowded page), and so would the repaint of the
    // last slice of a page's build, which covers a good part of it. While the page is built the
    // items are drawn directly, and their drawings are not counted: each slice's repaint draws
    // again much of what the last one drew.
    if (complete)
        painting.itemMaking = making;
    if (widget) {
        painting.option.palette = widget->palette();
        painting.option.direction = widget->layoutDirection();
        painting.option.fontMetrics = widget->fontMetrics();
    }
    const auto drawViews = [&](const QRegion &area) {
        const QRect areaBounds = area.boundingRect();
        for (auto it = from; it != to; ++it) {
            if (!area.isEmpty()) {
                // Cut to the area before turning into whole pixels: a huge view's bounds would
                // not fit in them.
                const QRectF pixels =
                    toPixels.mapRect(it->bounds).adjusted(-1, -1, 1, 1) & QRectF(areaBounds);
                if (pixels.isEmpty() || !area.intersects(pixels.toAlignedRect()))
                    continue;
            }
            // Not from a picture while the canvas fades or hides the view for a moment (see
            // AdvancedCanvasView), nor while the page is still being built: each slice repaints
            // what it adds to.
            DraggableComponentView *view = it->view;
            painting.view = view;
            painter->setWorldTransform(view->sceneTransform() * sceneToDevice);
            const bool drawn =
                complete && view->isVisible() && view->opacity() == 1 &&
                painting.pictures->draw(painter, view, view, making,
                                        [&](QPainter *picture, const QTransform &toPicture) {
                                            Painting inside{picture,
                                                            sceneToDevice * toPicture,
                                                            widget,
                                                            painting.option,
                                                            view,
                                                            painting.pictures,
                                                            painting.itemMaking};
                                            paintTree(inside, view);
                                        });
            if (!drawn)
                paintTree(painting, view);
        }
        painter->setWorldTransform(sceneToDevice);
    };
    // The area repainted is often two or three apart (where a view was and where it is). Each is
    // drawn on its own: the views between them are left out, as the scene leaves them, and a
    // picture is copied fastest into one rectangle, as within a region it is copied line by line
    // through helper threads.
    if (repainted.rectCount() < 2) {
        drawViews(repainted);
        return;
    }
    for (const QRect &part : repainted) {
        painter->save();
        // The repainted area is in the pixels of the window the canvas paints into; the clip
        // is in the canvas's own, apart by where the canvas stands in the window.
        painter->setWorldTransform(QTransform());
        painter->setClipRect(painter->deviceTransform().inverted().mapRect(QRectF(part)),
                             Qt::IntersectClip);
        painter->setWorldTransform(sceneToDevice);
        drawViews(QRegion(part));
        painter->restore();
    }
}

void RestingLayer::paintTree(Painting &painting, QGraphicsItem *item)
{
    QPainter *painter = painting.painter;
    if (!item->isVisible())
        return;
    const QGraphicsItem::GraphicsItemFlags flags = item->flags();
    const qreal opacity = item->effectiveOpacity();
    const QList<QGraphicsItem *> children = item->childItems();
    if (isTransparent(opacity)) {
        // Children fade with their parent unless one of them or the parent says otherwise.
        const bool childrenFade =
            !(flags & QGraphicsItem::ItemDoesntPropagateOpacityToChildren) &&
            std::none_of(children.begin(), children.end(), [](const QGraphicsItem *child) {
                return child->flags() & QGraphicsItem::ItemIgnoresParentOpacity;
            });
        if (children.isEmpty() || childrenFade)
            return;
    }
    const QTransform transform = item->sceneTransform() * painting.sceneToDevice;
    const bool clipsChildren =
        (flags & QGraphicsItem::ItemClipsChildrenToShape) && !children.isEmpty();
    if (clipsChildren) {
        painter->save();
        painter->setWorldTransform(transform);
        painter->setClipPath(item->shape(), Qt::IntersectClip);
    }
    // The children stacked behind their parent come first in the list.
    qsizetype next = 0;
    for (; next < children.size() &&
           (children.at(next)->flags() & QGraphicsItem::ItemStacksBehindParent);
         ++next)
        paintTree(painting, children.at(next));
    if (!(flags & QGraphicsItem::ItemHasNoContents) && !isTransparent(opacity)) {
        painter->save();
        painter->setWorldTransform(transform);
        if (flags & QGraphicsItem::ItemClipsToShape)
            painter->setClipPath(item->shape(), Qt::IntersectClip);
        painter->setOpacity(opacity);
        QStyleOptionGraphicsItem &option = painting.option;
        option.state = item->isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
        const QRectF bounds = item->boundingRect();
        option.rect = bounds.toAlignedRect();
        option.exposedRect = bounds;
        const bool fromPicture =
            item->cacheMode() != QGraphicsItem::NoCache && painting.itemMaking &&
            painting.pictures && painting.view &&
            painting.pictures->draw(painter, painting.view, item, *painting.itemMaking,
                                    [&](QPainter *picture, const QTransform &) {
                                        item->paint(picture, &option, painting.widget);
                                    });
        if (!fromPicture) {
            painter->setWorldTransform(transform);
            item->paint(painter, &option, painting.widget);
        }
        painter->restore();
    }
    for (; next < children.size(); ++next)
        paintTree(painting, children.at(next));
    if (clipsChildren)
        painter->restore();
}
