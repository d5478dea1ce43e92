#pragma once

#include "components/componentview.h"
#include "platform/symbolcatalog.h"

#include <QColor>
#include <QPointF>

#include <optional>

// An Icon component: one symbol of the catalogue in one colour, at its own size and weight,
// centred on the component's frame. The symbol never scales with the frame; a larger one
// overflows it on every side, unclipped. Unknown names draw the smiling face.
class IconComponentView : public ComponentView
{
    Q_OBJECT

public:
    explicit IconComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    void prepare(const ComponentViewInputs *previous) override;

private:
    // Centred on the origin, as the catalogue gives it: the icons of one symbol at one size
    // share its outline. None when the size leaves nothing to draw.
    std::optional<SymbolCatalog::Glyph> m_glyph;
    // The frame's centre, where the glyph is drawn.
    QPointF m_centre;
    QColor m_colour;
};
