#include "editor/restinglayer.h"

#include "editor/canvasitems.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWidget>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>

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

// A rectangle of wholly opaque pixels about the middle of `picture`, grown from there while the
// next line on a side is opaque too: what the picture surely hides when drawn over others. Empty
// where its middle is not opaque.
QRect opaqueArea(const QImage &picture)
{
    if (picture.format() != QImage::Format_ARGB32_Premultiplied || picture.isNull())
        return {};
    const auto line = [&](int y) {
        return reinterpret_cast<const QRgb *>(picture.constScanLine(y));
    };
    const auto opaqueRow = [&](int y, int left, int right) {
        const QRgb *pixels = line(y);
        return std::all_of(pixels + left, pixels + right + 1,
                           [](QRgb pixel) { return qAlpha(pixel) == 255; });
    };
    const auto opaqueColumn = [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            if (qAlpha(line(y)[x]) != 255)
                return false;
        return true;
    };
    int left = picture.width() / 2;
    int top = picture.height() / 2;
    int right = left;
    int bottom = top;
    if (qAlpha(line(top)[left]) != 255)
        return {};
    // A side that met a clear pixel stays: the others only lengthen its next line.
    bool leftward = true, rightward = true, upward = true, downward = true;
    while (leftward || rightward || upward || downward) {
        if (leftward && (leftward = left > 0 && opaqueColumn(left - 1, top, bottom)))
            --left;
        if (rightward &&
            (rightward = right + 1 < picture.width() && opaqueColumn(right + 1, top, bottom)))
            ++right;
        if (upward && (upward = top > 0 && opaqueRow(top - 1, left, right)))
            --top;
        if (downward &&
            (downward = bottom + 1 < picture.height() && opaqueRow(bottom + 1, left, right)))
            ++bottom;
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Which parts of a repainted area lie beneath wholly opaque pixels drawn later, in square cells
// of a few pixels: a view in no other part is left out. A cell counts only once wholly beneath
// such pixels, and one wholly outside the area from the start, as nothing is painted there.
class Cover
{
public:
    explicit Cover(const std::vector<QRect> &parts)
    {
        for (const QRect &part : parts)
            m_area |= part;
        m_side = std::max(2, (m_area.width() + columns - 1) / columns);
        m_rows = (m_area.height() + m_side - 1) / m_side;
        Row all;
        all.fill(~quint64(0));
        m_hidden.assign(size_t(m_rows), all);
        for (const QRect &part : parts) {
            const auto [left, top, right, bottom] = cellsMeeting(part);
            for (int row = top; row <= bottom; ++row)
                for (size_t word = 0; word < words; ++word)
                    m_hidden[size_t(row)][word] &= ~bits(word, left, right);
        }
    }

    void add(const QRect &opaque)
    {
        const QRect within = opaque & m_area;
        if (within.isEmpty())
            return;
        // The cells wholly inside, but for what lies past the area's edge.
        const int left = (within.left() - m_area.left() + m_side - 1) / m_side;
        const int top = (within.top() - m_area.top() + m_side - 1) / m_side;
        const int right = within.right() == m_area.right()
                              ? (m_area.width() - 1) / m_side
                              : (within.right() + 1 - m_area.left()) / m_side - 1;
        const int bottom = within.bottom() == m_area.bottom()
                               ? (m_area.height() - 1) / m_side
                               : (within.bottom() + 1 - m_area.top()) / m_side - 1;
        for (int row = top; row <= bottom; ++row)
            for (size_t word = 0; word < words; ++word)
                m_hidden[size_t(row)][word] |= bits(word, left, right);
    }

    // The smallest rectangle holding the part of `rect` in cells not hidden; none where every
    // cell it meets is.
    std::optional<QRect> exposed(const QRect &rect) const
    {
        const QRect within = rect & m_area;
        if (within.isEmpty())
            return std::nullopt;
        const auto [left, top, right, bottom] = cellsMeeting(within);
        int firstRow = -1, lastRow = -1, firstColumn = columns, lastColumn = -1;
        for (int row = top; row <= bottom; ++row)
            for (size_t word = 0; word < words; ++word) {
                const quint64 open = bits(word, left, right) & ~m_hidden[size_t(row)][word];
                if (!open)
                    continue;
                if (firstRow < 0)
                    firstRow = row;
                lastRow = row;
                firstColumn = std::min(firstColumn, int(word) * 64 + std::countr_zero(open));
                lastColumn = std::max(lastColumn, int(word) * 64 + 63 - std::countl_zero(open));
            }
        if (firstRow < 0)
            return std::nullopt;
        return within &
               QRect(m_area.left() + firstColumn * m_side, m_area.top() + firstRow * m_side,
                     (lastColumn - firstColumn + 1) * m_side, (lastRow - firstRow + 1) * m_side);
    }

private:
    static constexpr size_t words = 8;
    static constexpr int columns = int(words) * 64;
    using Row = std::array<quint64, words>;

    struct Cells
    {
        int left, top, right, bottom;
    };
    // `rect` lies within the area.
    Cells cellsMeeting(const QRect &rect) const
    {
        return {(rect.left() - m_area.left()) / m_side, (rect.top() - m_area.top()) / m_side,
                (rect.right() - m_area.left()) / m_side, (rect.bottom() - m_area.top()) / m_side};
    }
    // The columns `first` to `last` that fall in `word`.
    static quint64 bits(size_t word, int first, int last)
    {
        const int low = std::max(first - int(word) * 64, 0);
        const int high = std::min(last - int(word) * 64, 63);
        if (low > high)
            return 0;
        const quint64 upTo = high == 63 ? ~quint64(0) : (quint64(1) << (high + 1)) - 1;
        return upTo & ~((quint64(1) << low) - 1);
    }

    QRect m_area;
    int m_side = 2;
    int m_rows = 0;
    std::vector<Row> m_hidden;
};

// How far the pixels of a painter with no world transform lie from the device's, where
// `toPixels` (its device transform then) moves them by whole pixels alone.
std::optional<QPoint> wholePixelShift(const QTransform &toPixels)
{
    if (toPixels.type() > QTransform::TxTranslate || toPixels.dx() != std::round(toPixels.dx()) ||
        toPixels.dy() != std::round(toPixels.dy()))
        return std::nullopt;
    return QPoint(int(toPixels.dx()), int(toPixels.dy()));
}

} // namespace

std::optional<QRect> RestingPictures::deviceRectOf(const QPaintDevice &device,
                                                   const QTransform &toDevice,
                                                   const QGraphicsItem &item)
{
    // As the scene does for a picture in device pixels: the item's bounds there, a pixel wider.
    const QRectF bounds = toDevice.mapRect(item.boundingRect());
    // An item larger than what it is drawn on, far outside it or at no number at all, is drawn
    // directly: its picture would cost more than it saves, or not fit in memory.
    const QSizeF size(device.width(), device.height());
    const QRectF near(QPointF(-size.width(), -size.height()), size * 3);
    if (!qIsFinite(bounds.x()) || !qIsFinite(bounds.y()) ||
        !(bounds.width() <= size.width() && bounds.height() <= size.height()) ||
        !bounds.intersects(near))
        return std::nullopt;
    return bounds.toRect().adjusted(-1, -1, 1, 1);
}

bool RestingPictures::serves(const Picture &picture, const QTransform &toDevice,
                             const QRect &deviceRect)
{
    // A picture serves wherever the item moved by whole pixels, as the scene's does.
    const QTransform shift = picture.toDevice.inverted() * toDevice;
    return shift.type() <= QTransform::TxTranslate && shift.dx() == std::round(shift.dx()) &&
           shift.dy() == std::round(shift.dy()) &&
           picture.deviceRect.translated(int(shift.dx()), int(shift.dy())) == deviceRect;
}

bool RestingPictures::draw(QPainter *painter, const DraggableComponentView *view,
                           const QGraphicsItem *item, Making making,
                           const std::function<void(QPainter *, const QTransform &)> &paint)
{
    const QTransform toDevice = painter->worldTransform();
    const std::optional<QRect> deviceRect = deviceRectOf(*painter->device(), toDevice, *item);
    if (!deviceRect)
        return false;
    if (deviceRect->isEmpty())
        return true;
    std::vector<Picture> &pictures = m_pictures[view];
    auto picture = std::find_if(pictures.begin(), pictures.end(),
                                [&](const Picture &p) { return p.item == item; });
    if (picture == pictures.end())
        picture = pictures.insert(pictures.end(), Picture{item, 0, toDevice, *deviceRect, 0, {}});
    const bool sameDrawing = serves(*picture, toDevice, *deviceRect);
    const QPixmap *kept = sameDrawing ? m_pixels.object(picture->key) : nullptr;
    QPixmap pixmap;
    if (!kept) {
        picture->draws = sameDrawing ? picture->draws + 1 : 1;
        picture->toDevice = toDevice;
        picture->deviceRect = *deviceRect;
        if (making == Making::never || picture->draws < 2)
            return false;
        pixmap = QPixmap(deviceRect->size());
        pixmap.fill(Qt::transparent);
        {
            QPainter painting(&pixmap);
            painting.setRenderHints(painter->renderHints());
            const QTransform toPicture =
                QTransform::fromTranslate(-deviceRect->left(), -deviceRect->top());
            painting.setWorldTransform(toDevice * toPicture);
            paint(&painting, toPicture);
        }
        // Only a view's own picture hides what lies beneath it (see RestingLayer::paint()).
        picture->opaque = item == view ? opaqueArea(pixmap.toImage()) : QRect();
        m_pixels.remove(picture->key);
        picture->key = m_nextKey++;
        const qint64 kilobytes =
            qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8 / 1024;
        m_pixels.insert(picture->key, new QPixmap(pixmap), std::max<qint64>(1, kilobytes));
    }
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(deviceRect->topLeft(), kept ? *kept : pixmap);
    return true;
}

std::optional<RestingPictures::Kept> RestingPictures::kept(const QPaintDevice &device,
                                                           const QTransform &toDevice,
                                                           const DraggableComponentView *view)
{
    const auto found = m_pictures.constFind(view);
    if (found == m_pictures.constEnd())
        return std::nullopt;
    const auto picture = std::find_if(found->begin(), found->end(),
                                      [&](const Picture &p) { return p.item == view; });
    if (picture == found->end())
        return std::nullopt;
    const std::optional<QRect> deviceRect = deviceRectOf(device, toDevice, *view);
    if (!deviceRect || deviceRect->isEmpty() || !serves(*picture, toDevice, *deviceRect))
        return std::nullopt;
    const QPixmap *pixels = m_pixels.object(picture->key);
    if (!pixels)
        return std::nullopt;
    return Kept{*pixels, *deviceRect, picture->opaque.translated(deviceRect->topLeft())};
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
    RestingPictures &pictures = m_page.restingPictures();
    Painting painting{painter, sceneToDevice, widget, {}, nullptr, &pictures};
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

    // The area repainted is often two or three rectangles apart (where a view was and where it
    // is), or the bands of two overlapping ones. A picture is copied fastest into one rectangle,
    // as within a region it is copied line by line through helper threads: each is drawn in
    // pieces, one for each rectangle it meets, and the views between the rectangles are left
    // out, as the scene leaves them. Where the pictures land on whole pixels of the window, the
    // pieces are in the pictures' own pixels (those of the painter with no world transform).
    painter->setWorldTransform(QTransform());
    const QTransform worldToPixels = painter->deviceTransform();
    painter->setWorldTransform(sceneToDevice);
    const std::optional<QPoint> shift = wholePixelShift(worldToPixels);
    std::vector<QRect> parts;
    if (repainted.isEmpty())
        parts.push_back(QRect(0, 0, painter->device()->width(), painter->device()->height()));
    else
        parts.assign(repainted.begin(), repainted.end());
    if (shift)
        for (QRect &part : parts)
            part.translate(-*shift);
    const QRect partsBounds = std::accumulate(parts.begin(), parts.end(), QRect(),
                                              [](const QRect &a, const QRect &b) { return a | b; });
    // A view whose bounds, in the pixels the parts are in, meet none of them is left out.
    const QTransform toParts = shift ? sceneToDevice : QTransform(toPixels);
    const auto meetsParts = [&](const QRectF &bounds) {
        // Cut before turning into whole pixels: a huge view's bounds would not fit in them.
        const QRect pixels =
            (toParts.mapRect(bounds).adjusted(-1, -1, 1, 1) & QRectF(partsBounds)).toAlignedRect();
        return !pixels.isEmpty() && std::any_of(parts.begin(), parts.end(), [&](const QRect &part) {
            return part.intersects(pixels);
        });
    };
    // A view wholly beneath opaque pixels of views drawn later in this repaint, by this layer or
    // another above it, is left out: on a crowded page most of those under a small area are.
    // Only a picture's pixels are known, and only where they land on whole pixels; a repaint of
    // most of the view makes no pictures and would seldom find any (see `making`).
    std::optional<Cover> cover;
    if (shift && making != RestingPictures::Making::never && complete && painter->opacity() == 1 &&
        painter->compositionMode() == QPainter::CompositionMode_SourceOver)
        cover.emplace(parts);

    struct Drawing
    {
        DraggableComponentView *view;
        QTransform toDevice;
        std::optional<RestingPictures::Kept> kept;
        // The part of its bounds not hidden.
        QRect shown;
    };
    std::vector<Drawing> drawings;
    for (auto it = views.end(); it != from;) {
        --it;
        const bool own = it < to;
        if ((!own && !cover) || !meetsParts(it->bounds))
            continue;
        // Not from a picture while the canvas fades or hides the view for a moment (see
        // AdvancedCanvasView), nor while the page is still being built: each slice repaints
        // what it adds to.
        DraggableComponentView *view = it->view;
        const bool fromPicture = complete && view->isVisible() && view->opacity() == 1;
        const QTransform toDevice = view->sceneTransform() * sceneToDevice;
        std::optional<RestingPictures::Kept> kept;
        if (fromPicture && shift)
            kept = pictures.kept(*painter->device(), toDevice, view);
        if (own) {
            // A view drawn otherwise stays within its bounds, a pixel wider for its smoothed
            // edges. Cut before turning into whole pixels: a huge view's would not fit in them.
            const QRect bounds =
                kept ? kept->deviceRect
                     : (toDevice.mapRect(view->boundingRect()).adjusted(-1, -1, 1, 1) &
                        QRectF(partsBounds))
                           .toAlignedRect();
            const std::optional<QRect> shown = cover ? cover->exposed(bounds) : bounds;
            if (shown)
                drawings.push_back({view, toDevice, kept, *shown});
        }
        if (cover && kept)
            cover->add(kept->opaque);
    }

    // Drawn in the area's own pieces, each cut to its rectangle (in the window's pixels).
    const auto inEachPart = [&](const QRectF &bounds, const std::function<void()> &draw) {
        if (parts.size() < 2) {
            draw();
            return;
        }
        for (const QRect &part : parts) {
            const QRect window = shift ? part.translated(*shift) : part;
            if (!(toPixels.mapRect(bounds).adjusted(-1, -1, 1, 1) & QRectF(window)).isEmpty()) {
                painter->save();
                painter->setWorldTransform(QTransform());
                painter->setClipRect(worldToPixels.inverted().mapRect(QRectF(window)),
                                     Qt::IntersectClip);
                draw();
                painter->restore();
            }
        }
    };
    for (auto drawing = drawings.rbegin(); drawing != drawings.rend(); ++drawing) {
        DraggableComponentView *view = drawing->view;
        painting.view = view;
        if (const auto &kept = drawing->kept; kept && shift) {
            painter->setWorldTransform(QTransform());
            for (const QRect &part : parts)
                if (const QRect piece = part & drawing->shown; !piece.isEmpty())
                    painter->drawPixmap(piece.topLeft(), kept->pixels,
                                        piece.translated(-kept->deviceRect.topLeft()));
            continue;
        }
        const bool fromPicture = complete && view->isVisible() && view->opacity() == 1;
        inEachPart(view->sceneBoundingRect(), [&] {
            painter->setWorldTransform(drawing->toDevice);
            const bool drawn =
                fromPicture && pictures.draw(painter, view, view, making,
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
        });
    }
    painter->setWorldTransform(sceneToDevice);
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
