#pragma once

#include <QCache>
#include <QGraphicsItem>
#include <QHash>
#include <QPixmap>
#include <QStyleOptionGraphicsItem>

#include <functional>
#include <optional>
#include <vector>

class CanvasContentView;
class DraggableComponentView;

// Pictures of resting views and of their items that ask for one (a cache mode), in device
// pixels. A view or item repainted again and again (the edits around it) is drawn from its
// picture, so that a repaint over dozens of views costs a copy of each. The pictures of the
// views repainted last are kept, up to a budget.
class RestingPictures
{
public:
    // When a drawing makes a picture that it does not find kept.
    enum class Making
    {
        // From the second drawing at one zoom on: drawn once (the page opened, a zoom), a
        // picture would only cost its making.
        whenRepeated,
        // Never: a repaint of the whole view (a zoom, a scroll) would otherwise make a picture of
        // every view it shows, and the next one may well be at another zoom again. The drawing
        // still counts towards a later one that makes it.
        never,
    };

    // Draws `item` (`view` or a part of it) through the painter's world transform, from a picture
    // `paint` makes: it paints on the picture's painter, set to the item, and is given what maps
    // device pixels to the picture's. Returns false, having drawn nothing, for an item larger
    // than the painter's device and where `making` makes no picture now: the caller then paints
    // the item itself.
    bool draw(QPainter *painter, const DraggableComponentView *view, const QGraphicsItem *item,
              Making making, const std::function<void(QPainter *, const QTransform &)> &paint);
    // The picture draw() would copy for `view` itself, drawn through `toDevice` (a world transform
    // of a painter on `device`), where one is kept: its pixels, the device pixels they go to,
    // and the part of those that the picture covers with wholly opaque pixels (may be empty).
    struct Kept
    {
        QPixmap pixels;
        QRect deviceRect;
        QRect opaque;
    };
    std::optional<Kept> kept(const QPaintDevice &device, const QTransform &toDevice,
                             const DraggableComponentView *view);
    // The view changed or left the layers: its pictures are made again when next drawn.
    void forget(const DraggableComponentView *view);
    void clear();
    // How many pictures are kept.
    int count() const { return int(m_pixels.count()); }

private:
    struct Picture
    {
        const QGraphicsItem *item;
        // The pixels in m_pixels, while kept there.
        quint64 key;
        QTransform toDevice;
        QRect deviceRect;
        int draws;
        // Of a view's own picture, in its pixels: see Kept.
        QRect opaque;
    };
    // The device pixels `item` covers drawn through `toDevice`, a pixel wider; none for an item
    // too large for a picture (see draw()).
    static std::optional<QRect> deviceRectOf(const QPaintDevice &device, const QTransform &toDevice,
                                             const QGraphicsItem &item);
    // Whether `picture` serves `item` drawn through `toDevice` onto `deviceRect`.
    static bool serves(const Picture &picture, const QTransform &toDevice, const QRect &deviceRect);
    QHash<const DraggableComponentView *, std::vector<Picture>> m_pictures;
    // In kilobytes. Only repaints of a few places make pictures, of what they cover again: this
    // holds those of the edits around a good many views, not pictures of every shape of a
    // crowded page (about 70 MB at ten thousand components).
    QCache<quint64, QPixmap> m_pixels{64 * 1024};
    quint64 m_nextKey = 1;
};

// Draws the page's resting component views whose stacking values lie between two bounds. A
// resting view is in no scene: on a page of thousands, the scene would visit every one of its
// items after each change, and the few views that change (selected, edited, pressed) are kept
// in the scene while the others rest. The page keeps one layer beneath, between and above each
// of those, so that everything is drawn in its stacking order.
class RestingLayer : public QGraphicsItem
{
public:
    explicit RestingLayer(const CanvasContentView &page);

    // The resting views drawn are those stacked above `above` and below `below`; none means no
    // bound on that side.
    void setRange(std::optional<double> above, std::optional<double> below);
    // The page took another size: the layer covers it.
    void pageResized() { prepareGeometryChange(); }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    struct Painting
    {
        QPainter *painter;
        QTransform sceneToDevice;
        QWidget *widget;
        QStyleOptionGraphicsItem option;
        const DraggableComponentView *view = nullptr;
        RestingPictures *pictures = nullptr;
        // When an item with a cache mode gets its picture made; none while the page is built,
        // when it is drawn directly and its drawings are not counted.
        std::optional<RestingPictures::Making> itemMaking;
    };
    // Draws `item` and its children as the scene would, in the state they stand in though they
    // are in no scene.
    static void paintTree(Painting &painting, QGraphicsItem *item);

    const CanvasContentView &m_page;
    std::optional<double> m_above;
    std::optional<double> m_below;
};
