/*
 * Implements the resize handle and the selection frame drawn over a selected component. A press on
 * the handle stores the screen position. Once the pointer passes the move threshold, each move
 * sends the drag offset in scene units to the overlay: the first such move starts the resize on
 * the owner, and each one recomputes the preview size. A release or a lost grab ends the gesture,
 * and the overlay commits a size through the session callbacks only if a resize was started. Every
 * size change goes through relayout(), which moves the handle and refreshes the frame and the
 * owner's bounds.
 */
#include "editor/selectionoverlayview.h"

#include "components/platformstyle.h"
#include "editor/canvasgeometry.h"
#include "editor/canvasitems.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <utility>

// ResizeHandleView

ResizeHandleView::ResizeHandleView(ResizeHandle handle, QGraphicsItem *parent)
    : QGraphicsObject(parent), m_handle(handle)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

QRectF ResizeHandleView::boundingRect() const
{
    // The handle is placed one box side up and to the left of the frame's corner (see relayout()),
    // so in its own units the corner sits at 8 and the 0..24 square reaches 16 past it.
    return {0, 0, 3 * boxSide, 3 * boxSide};
}

QPainterPath ResizeHandleView::shape() const
{
    QPainterPath path;
    // The whole square takes presses, not just the drawn disc.
    path.addRect(boundingRect());
    return path;
}

void ResizeHandleView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The mark is drawn half a box to the right and down, so that it sits on the corner.
    const QPointF centre(boxSide, boxSide);
    const double radius = boxSide / 2;
    const double ringWidth = 2;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // A soft shadow one unit below: black at 30 %, fading out over one unit past the ring.
    const double shadowRadius = radius + ringWidth / 2 + 1;
    QRadialGradient shadow(centre + QPointF(0, 1), shadowRadius);
    const QColor shade = PlatformStyle::withAlpha(Qt::black, 0.3);
    shadow.setColorAt(0, shade);
    shadow.setColorAt((shadowRadius - 1) / shadowRadius, shade);
    shadow.setColorAt(1, Qt::transparent);
    painter->setBrush(shadow);
    painter->drawEllipse(centre + QPointF(0, 1), shadowRadius, shadowRadius);
    painter->setBrush(Qt::white);
    // The pen is centred on the circle, so the ring spans radii 3 to 5 around the white disc.
    painter->setPen(QPen(PlatformStyle::blue, ringWidth));
    painter->drawEllipse(centre, radius, radius);
}

void ResizeHandleView::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A new press needs to pass the threshold again before it resizes. Accepting makes the handle
    // the grabber, so the moves and the release come here.
    m_pressScreenPos = event->screenPos();
    m_changing = false;
    event->accept();
}

void ResizeHandleView::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Moves without an accepted press are ignored.
    if (!m_pressScreenPos)
        return;
    // The threshold is measured in screen pixels and checked only until the resize begins. After
    // that, every move counts, even near the press point.
    if (!m_changing &&
        !DraggableComponentView::reachedMoveThreshold(*m_pressScreenPos, event->screenPos()))
        return;
    auto *overlay = static_cast<SelectionOverlayView *>(parentItem());
    m_changing = true;
    // In scene units, so that the frame follows the pointer at any zoom.
    const QPointF translation = event->scenePos() - event->buttonDownScenePos(Qt::LeftButton);
    // beginResize() returns at once while the owner is resizing, so only the first move past the
    // threshold starts the resize.
    overlay->beginResize(m_handle);
    overlay->updateResize(translation, m_handle);
}

void ResizeHandleView::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        finishGesture();
}

bool ResizeHandleView::sceneEvent(QEvent *event)
{
    // A grab lost without a release (the handle hidden or removed) still ends the resize, so
    // that its start always has an end.
    if (event->type() == QEvent::UngrabMouse)
        finishGesture();
    return QGraphicsObject::sceneEvent(event);
}

void ResizeHandleView::finishGesture()
{
    // Reading and clearing the flag in one step means a release followed by an ungrab ends the
    // resize only once. A press that never passed the threshold ends without calling endResize().
    const bool changed = std::exchange(m_changing, false);
    m_pressScreenPos.reset();
    if (changed)
        static_cast<SelectionOverlayView *>(parentItem())->endResize();
}

// SelectionOverlayView

SelectionOverlayView::SelectionOverlayView(DraggableComponentView &owner)
    : QGraphicsObject(&owner), m_owner(owner),
      m_handle(new ResizeHandleView(ResizeHandle::bottomRight, this))
{
    // The overlay takes no buttons itself; presses reach its handle child.
    setAcceptedMouseButtons(Qt::NoButton);
    // Over the component's drawing, under the components drawn after it.
    setZValue(1);
    relayout();
}

void SelectionOverlayView::reset()
{
    m_initialSize = {};
    m_previewSize = {};
    relayout();
}

Size SelectionOverlayView::shownSize() const
{
    // The preview is shown only while the owner is resizing, so clearing the owner's flag switches
    // the frame back to the component's size.
    return m_owner.isResizing() ? m_previewSize : m_owner.component().size;
}

void SelectionOverlayView::relayout()
{
    // boundingRect() follows shownSize(), so every relayout announces a geometry change.
    prepareGeometryChange();
    const Size size = shownSize();
    m_handle->setPos(size.width - ResizeHandleView::boxSide,
                     size.height - ResizeHandleView::boxSide);
    update();
    m_owner.updateBounds();
}

void SelectionOverlayView::beginResize(ResizeHandle handle)
{
    if (m_owner.m_isResizing)
        return;
    // The component is copied before the flag changes and is passed to the start callback.
    const PlacedComponent component = m_owner.component();
    m_owner.m_isResizing = true;
    m_owner.m_resizeHandle = handle;
    // Both sizes start at the component's size, so the frame does not jump when the resize begins.
    m_initialSize = component.size;
    m_previewSize = component.size;
    relayout();
    CanvasSession::report(m_owner.page().session().callbacks().onResizeStart, component);
    NotificationCenter::defaultCenter().post(NotificationNames::componentResizeStarted);
}

void SelectionOverlayView::updateResize(QPointF translation, ResizeHandle handle)
{
    // Only the bottom-right handle resizes; any other handle is ignored.
    if (!m_owner.m_isResizing || handle != ResizeHandle::bottomRight)
        return;
    // The preview is computed from the initial size and the offset from the press point, so moves
    // do not accumulate.
    const Size preview =
        CanvasGeometry::resizePreview(m_initialSize, translation, m_owner.page().pageSize());
    // A non-finite preview is dropped and the last finite one stays shown.
    if (!CanvasGeometry::isFinite(preview))
        return;
    m_previewSize = preview;
    relayout();
}

void SelectionOverlayView::endResize()
{
    if (!m_owner.m_isResizing)
        return;
    const PlacedComponent component = m_owner.component();
    CanvasSession &session = m_owner.page().session();
    const Size size = CanvasGeometry::finalSize(
        m_previewSize, session.canvasState().projectSettings, m_owner.page().pageSize());
    // If the final size is not finite, no resize is reported, but the resize still ends and
    // onResizeEnd is still reported.
    if (CanvasGeometry::isFinite(size))
        CanvasSession::report(session.callbacks().onComponentResized, component, size);
    // The flag is cleared before relayout(), so the frame returns to the component's size as it
    // stands after the callback.
    m_owner.m_isResizing = false;
    m_owner.m_resizeHandle.reset();
    relayout();
    CanvasSession::report(session.callbacks().onResizeEnd, component);
    NotificationCenter::defaultCenter().post(NotificationNames::componentResizeEnded);
}

QRectF SelectionOverlayView::boundingRect() const
{
    const Size size = shownSize();
    // Negative sizes clamp to zero. The one-unit margin covers the outer half of the 2-wide line;
    // for example, 100 × 50 gives (-1, -1, 102, 52).
    return QRectF(0, 0, std::max(size.width, 0.0), std::max(size.height, 0.0))
        .adjusted(-1, -1, 1, 1);
}

void SelectionOverlayView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const Size size = shownSize();
    // Two wide, centred on the edges: half of the line inside the frame, half outside.
    painter->setPen(QPen(PlatformStyle::blue, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(0, 0, size.width, size.height));
}
