#pragma once

#include "components/componentview.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>

// A Shape component: one figure ("star", "rectangle", "square", "circle", "triangle" or
// "diamond") in the component's frame, filled, then outlined on top. The outline is centred on
// the figure's edge, so half of it reaches beyond the frame; nothing is clipped. Any other
// "shapeType" draws a five-point star with inner radius 0.4.
class ShapeComponentView : public ComponentView
{
    Q_OBJECT

public:
    explicit ShapeComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

    // The figure's outline in item coordinates; empty when nothing is drawn.
    const QPainterPath &outline() const { return m_outline; }

protected:
    void prepare(const ComponentViewInputs *previous) override;

private:
    QPainterPath m_outline;
    QColor m_fill;
    // Width 0 when no outline is drawn.
    QPen m_stroke;
    QPainterPath m_strokeArea;
};
