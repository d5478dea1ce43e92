#include "editor/draggablecomponentview.h"

#include "components/componentrenderer.h"
#include "editor/canvasgeometry.h"
#include "editor/canvasitems.h"

#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainterPath>

#include <utility>

namespace {

QRectF frameOf(Size size)
{
    if (!(size.width > 0) || !(size.height > 0))
        return {};
    return {0, 0, size.width, size.height};
}

} // namespace

bool DraggableComponentView::reachedMoveThreshold(QPoint pressed, QPoint now)
{
    return QLineF(pressed, now).length() >= moveThreshold;
}

DraggableComponentView::DraggableComponentView(CanvasContentView &page,
                                               const PlacedComponent &component, bool isSelected,
                                               bool isEditing)
    : m_page(page), m_component(component), m_isSelected(false), m_isEditing(isEditing)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    // Clipped to the page, as the page's own children would be.
    setFlag(ItemClipsChildrenToShape);
    setPos(component.position.toQPointF());
    m_renderer = new ComponentRenderer(rendererInputs(), nullptr, this);
    showSelection(isSelected);
    // Made whole before it is indexed by its bounds.
    page.placeView(*this);
}

DraggableComponentView::~DraggableComponentView() = default;

ComponentViewInputs DraggableComponentView::rendererInputs() const
{
    // The selection is the overlay's to show, never the renderer's own outline.
    return ComponentViewInputs{
        .component = m_component,
        .isSelected = false,
        .isPreviewMode = false,
        .isEditing = m_isEditing,
        .onTextChanged =
            [this](const QString &text) {
                CanvasSession::report(m_page.session().callbacks().onTextChanged,
                                      PlacedComponent(m_component), text);
            },
        .onEditingFinished =
            [this] {
                CanvasSession::report(m_page.session().callbacks().onEditingFinished,
                                      PlacedComponent(m_component));
            },
    };
}

void DraggableComponentView::apply(const PlacedComponent &component, bool isSelected,
                                   bool isEditing)
{
    // The views draw from their own origin: a move alone leaves the drawing as it is, and the
    // component being dragged is not prepared again at every step.
    PlacedComponent placedAsBefore = component;
    placedAsBefore.position = m_component.position;
    const bool rendererChanged = !(placedAsBefore == m_component) || isEditing != m_isEditing;
    const bool sizeChanged = component.size != m_component.size;
    CanvasSession &session = m_page.session();
    const bool resting = m_page.isResting(*this);
    const QRectF drawnBefore = resting ? sceneBoundingRect() : QRectF();
    if (rendererChanged || sizeChanged || isSelected != m_isSelected)
        session.componentRestyling(*this);
    if (component.position != m_component.position) {
        const QRectF before = sceneBoundingRect();
        setPos(component.position.toQPointF());
        session.componentMoved(*this, before);
    }
    m_component = component;
    m_isEditing = isEditing;
    if (isSelected != m_isSelected)
        showSelection(isSelected);
    else if (sizeChanged && m_overlay)
        m_overlay->relayout();
    // Last: ending in-place editing reports through the renderer, and the report carries the
    // component as it now stands.
    if (rendererChanged) {
        m_renderer->setInputs(rendererInputs());
        updateBounds();
    }
    if (resting)
        m_page.restingViewChanged(*this, drawnBefore);
}

void DraggableComponentView::showSelection(bool selected)
{
    m_isSelected = selected;
    if (selected) {
        if (!m_overlay)
            m_overlay = new SelectionOverlayView(*this);
        m_overlay->reset();
        m_overlay->show();
    } else if (m_overlay) {
        m_overlay->hide();
    }
    updateBounds();
}

QRectF DraggableComponentView::frame() const
{
    return frameOf(m_component.size);
}

// The scene indexes the view by these bounds, and draws and hit-tests its children only within
// them: a turned or overflowing drawing reaches past the frame. They are taken anew, and the
// scene told beforehand, whenever the view or a child of it changes; the index would otherwise
// keep the view where it no longer is.
void DraggableComponentView::updateBounds()
{
    // Not childrenBoundingRect(): Qt cuts that to the bounds of an item that clips its children.
    QRectF bounds = frame();
    for (const QGraphicsItem *child : childItems())
        bounds |= child->mapRectToParent(child->boundingRect() | child->childrenBoundingRect());
    if (bounds == m_bounds)
        return;
    prepareGeometryChange();
    m_bounds = bounds;
}

QRectF DraggableComponentView::boundingRect() const
{
    return m_bounds;
}

QPainterPath DraggableComponentView::shape() const
{
    if (!m_clippedToPage) {
        QPainterPath everything;
        everything.addRect(boundingRect());
        return everything;
    }
    return mapFromItem(&m_page, m_page.shape());
}

QPainterPath DraggableComponentView::hitArea() const
{
    QPainterPath area;
    area.addRect(frame());
    if (m_isSelected && m_overlay) {
        const ResizeHandleView *handle = m_overlay->handle();
        area.addPath(mapFromItem(handle, handle->shape()));
    }
    return area.intersected(shape());
}

bool DraggableComponentView::contains(const QPointF &point) const
{
    if (!shape().contains(point))
        return false;
    QPainterPath frameArea;
    frameArea.addRect(frame());
    if (frameArea.contains(point))
        return true;
    // The handle is the overlay's child, drawn beyond the frame; the scene looks for it only
    // where its view is hit.
    if (!m_isSelected || !m_overlay)
        return false;
    const ResizeHandleView *handle = m_overlay->handle();
    return handle->shape().contains(mapToItem(handle, point));
}

bool DraggableComponentView::collidesWithPath(const QPainterPath &path,
                                              Qt::ItemSelectionMode mode) const
{
    if (mode == Qt::IntersectsItemBoundingRect || mode == Qt::ContainsItemBoundingRect)
        return QGraphicsObject::collidesWithPath(path, mode);
    const QPainterPath area = hitArea();
    if (area.isEmpty())
        return false;
    return mode == Qt::IntersectsItemShape ? path.intersects(area) : path.contains(area);
}

void DraggableComponentView::pageResized()
{
    // The clip is the page: the scene takes the view's shape anew.
    prepareGeometryChange();
}

void DraggableComponentView::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_press = Press{event->screenPos()};
    event->accept();
}

void DraggableComponentView::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_press)
        return;
    if (!m_press->moving) {
        if (!reachedMoveThreshold(m_press->screenPos, event->screenPos()))
            return;
        m_press->moving = true;
    }
    moveChanged(event->buttonDownScenePos(Qt::LeftButton), event->scenePos());
}

void DraggableComponentView::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_press)
        return;
    const Press press = *std::exchange(m_press, std::nullopt);
    m_page.scheduleSettle();
    if (press.moving)
        moveEnded();
    else if (!press.endsDoubleClick && !m_isEditing)
        CanvasSession::report(m_page.session().callbacks().onComponentSelected,
                              PlacedComponent(m_component));
}

void DraggableComponentView::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Not the base class's: that would take the second press for another click.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_press = Press{event->screenPos(), false, true};
    event->accept();
    m_page.handleDoubleTap(*this);
}

bool DraggableComponentView::sceneEvent(QEvent *event)
{
    // A grab lost without a release (the view hidden or removed mid-move) still ends the move.
    if (event->type() == QEvent::UngrabMouse) {
        if (const auto press = std::exchange(m_press, std::nullopt); press && press->moving)
            moveEnded();
        m_page.scheduleSettle();
    }
    return QGraphicsObject::sceneEvent(event);
}

void DraggableComponentView::moveChanged(QPointF start, QPointF current)
{
    // Dragging an unselected component neither moves nor selects it; a resize has the pointer.
    if (!m_isSelected || m_isResizing || m_resizeHandle)
        return;
    CanvasSession &session = m_page.session();
    const QPointF offset =
        m_clickOffset.value_or(start - QPointF(m_component.position.x, m_component.position.y));
    // In scene units: the component stays under the pointer at any zoom.
    const Point corner =
        CanvasGeometry::snappedCorner({current.x() - offset.x(), current.y() - offset.y()},
                                      session.canvasState().projectSettings);
    if (!CanvasGeometry::isFinite(corner))
        return;
    if (!session.isDragging()) {
        session.setDragging(true);
        CanvasSession::report(session.callbacks().onDragStart, PlacedComponent(m_component));
    }
    if (!m_clickOffset)
        m_clickOffset = offset;
    CanvasSession::report(session.callbacks().onComponentMoved, PlacedComponent(m_component),
                          corner);
}

void DraggableComponentView::moveEnded()
{
    CanvasSession &session = m_page.session();
    m_clickOffset.reset();
    if (session.isDragging()) {
        session.setDragging(false);
        CanvasSession::report(session.callbacks().onDragEnd, PlacedComponent(m_component));
    }
}
