#pragma once

#include "components/componentview.h"
#include "editor/canvastypes.h"
#include "editor/selectionoverlayview.h"

#include <QGraphicsObject>
#include <QPoint>

#include <optional>

class CanvasContentView;
class ComponentRenderer;
class QGraphicsSceneMouseEvent;

// One placed component on the page: draws it through ComponentRenderer, selects it on a click,
// moves it by dragging while selected and shows the selection overlay while selected. The whole
// frame takes clicks, also where the component draws nothing.
class DraggableComponentView : public QGraphicsObject
{
    Q_OBJECT

public:
    // A drag counts as a move once the pointer has gone this many view pixels.
    static constexpr double moveThreshold = 10;
    static bool reachedMoveThreshold(QPoint pressed, QPoint now);

    DraggableComponentView(CanvasContentView &page, const PlacedComponent &component,
                           bool isSelected, bool isEditing);
    ~DraggableComponentView() override;

    // Takes the component as the page laid it out now; only what changed is passed on.
    void apply(const PlacedComponent &component, bool isSelected, bool isEditing);

    const PlacedComponent &component() const { return m_component; }
    bool isSelected() const { return m_isSelected; }
    bool isEditing() const { return m_isEditing; }
    bool isResizing() const { return m_isResizing; }
    std::optional<ResizeHandle> resizeHandle() const { return m_resizeHandle; }
    // Between a press taken and its release.
    bool isPressed() const { return m_press.has_value(); }
    // Taken at the first accepted step of a move; none between moves.
    std::optional<QPointF> initialClickOffset() const { return m_clickOffset; }

    ComponentRenderer *renderer() const { return m_renderer; }
    // Null until the component is first selected; hidden while it is not selected.
    SelectionOverlayView *selectionOverlay() const { return m_overlay; }
    CanvasContentView &page() const { return m_page; }

    QRectF frame() const;
    // The frame and all the view draws, as last taken (see the source).
    QRectF boundingRect() const override;
    // The page, in the view's own coordinates: what its drawing is clipped to.
    QPainterPath shape() const override;
    // Clicks land on the frame, and while selected on the resize handle, inside the page.
    bool contains(const QPointF &point) const override;
    bool collidesWithPath(const QPainterPath &path,
                          Qt::ItemSelectionMode mode = Qt::IntersectsItemShape) const override;
    // Draws nothing itself: the renderer beneath draws the component.
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
    // The page took another size.
    void pageResized();
    // Whether the drawing is cut to the page (normally), or may reach past it: a picture of the
    // view taken unclipped can be cut again wherever the view is later shown.
    void setClippedToPage(bool clipped) { m_clippedToPage = clipped; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    bool sceneEvent(QEvent *event) override;

private:
    friend class SelectionOverlayView;

    struct Press
    {
        QPoint screenPos;
        bool moving = false;
        // The release that ends a double click is not another click.
        bool endsDoubleClick = false;
    };

    ComponentViewInputs rendererInputs() const;
    void showSelection(bool selected);
    QPainterPath hitArea() const;
    void updateBounds();
    void moveChanged(QPointF start, QPointF current);
    void moveEnded();

    CanvasContentView &m_page;
    PlacedComponent m_component;
    bool m_isSelected;
    bool m_isEditing;
    bool m_isResizing = false;
    std::optional<ResizeHandle> m_resizeHandle;
    std::optional<QPointF> m_clickOffset;
    std::optional<Press> m_press;
    ComponentRenderer *m_renderer = nullptr;
    SelectionOverlayView *m_overlay = nullptr;
    QRectF m_bounds;
    bool m_clippedToPage = true;
};
