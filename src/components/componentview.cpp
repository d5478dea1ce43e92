#include "components/componentview.h"

#include "components/drawinglimits.h"

ComponentView::ComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent)
    : QGraphicsObject(parent), m_inputs(inputs)
{
    // Clicks belong to whatever holds the view (the canvas selects and drags); the views that
    // react in the preview accept them themselves.
    setAcceptedMouseButtons(Qt::NoButton);
}

ComponentView::~ComponentView() = default;

void ComponentView::setInputs(const ComponentViewInputs &inputs)
{
    const ComponentViewInputs previous = std::exchange(m_inputs, inputs);
    prepare(&previous);
    update();
}

QRectF ComponentView::frame() const
{
    const Size &size = m_inputs.component.size;
    return QRectF(0, 0, DrawingLimits::frameSide(size.width),
                  DrawingLimits::frameSide(size.height));
}

QPainterPath ComponentView::shape() const
{
    QPainterPath path;
    path.addRect(frame());
    return path;
}

void ComponentView::setPaintBounds(const QRectF &bounds)
{
    if (bounds == m_bounds)
        return;
    prepareGeometryChange();
    m_bounds = bounds;
}
