#include "editor/advancedcanvasview.h"

// Placeholder until the canvas lands: shows nothing and reports nothing.
struct AdvancedCanvasView::Private
{
    CanvasState state;
    CanvasCallbacks callbacks;
    double zoom = 1.0;
};

AdvancedCanvasView::AdvancedCanvasView(QWidget *parent)
    : QGraphicsView(parent), d(std::make_unique<Private>())
{}

AdvancedCanvasView::~AdvancedCanvasView() = default;

void AdvancedCanvasView::setCallbacks(CanvasCallbacks callbacks)
{
    d->callbacks = std::move(callbacks);
}

void AdvancedCanvasView::setState(const CanvasState &state)
{
    d->state = state;
}

const CanvasState &AdvancedCanvasView::state() const
{
    return d->state;
}

void AdvancedCanvasView::setZoom(double zoom)
{
    d->zoom = zoom;
}

double AdvancedCanvasView::zoom() const
{
    return d->zoom;
}

bool AdvancedCanvasView::isDragging() const
{
    return false;
}
