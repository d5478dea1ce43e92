#pragma once

#include "editor/canvastypes.h"

#include <QGraphicsObject>
#include <QPoint>

#include <optional>

class DraggableComponentView;
class QGraphicsSceneMouseEvent;

// The corners a resize handle can stand at; only the bottom-right one is placed and resizes.
enum class ResizeHandle
{
    topLeft,
    topRight,
    bottomLeft,
    bottomRight
};

// The mark of a resize handle: a white disc with a blue ring, centred on the corner its 8 × 8
// box ends at. It takes presses in a 24 × 24 square reaching 16 beyond the corner, so that the
// handle is easy to catch although it is small.
class ResizeHandleView : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr double boxSide = 8;

    ResizeHandleView(ResizeHandle handle, QGraphicsItem *parent);

    ResizeHandle handle() const { return m_handle; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    bool sceneEvent(QEvent *event) override;

private:
    void finishGesture();

    ResizeHandle m_handle;
    std::optional<QPoint> m_pressScreenPos;
    bool m_changing = false;
};

// The selection frame of the selected component and its resize handle, drawn in the component's
// own layer. While the handle is dragged the frame shows the preview size, growing to the right
// and downward; the component itself keeps its size until the end.
class SelectionOverlayView : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit SelectionOverlayView(DraggableComponentView &owner);

    // Showing the overlay again starts from no sizes, as a freshly shown frame would.
    void reset();
    // The component's size changed.
    void relayout();

    Size initialSize() const { return m_initialSize; }
    Size previewSize() const { return m_previewSize; }
    // What the frame shows: the preview while resizing, else the component's size.
    Size shownSize() const;
    ResizeHandleView *handle() const { return m_handle; }

    void beginResize(ResizeHandle handle);
    void updateResize(QPointF translation, ResizeHandle handle);
    void endResize();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    DraggableComponentView &m_owner;
    ResizeHandleView *m_handle;
    Size m_initialSize;
    Size m_previewSize;
};
