#include "components/shapecomponentview.h"

#include "components/drawinglimits.h"
#include "components/passingpath.h"
#include "components/platformstyle.h"
#include "components/shapeoutlines.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"

#include <QPainter>
#include <QPainterPathStroker>

ShapeComponentView::ShapeComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent)
    : ComponentView(inputs, parent)
{
    // Antialiased stars and their mitred outlines cost tens of times a plain rectangle to fill;
    // a shape changes only when edited, so its pixels are kept (at device resolution, so they
    // stay sharp at any zoom) and redrawn only after an update.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    prepare(nullptr);
}

void ShapeComponentView::prepare(const ComponentViewInputs *)
{
    const PropertyReader read(component().properties);
    const QRectF box = frame();
    const QString type = read.text(PropertyKeys::shapeType, ShapeDefaults::shapeType);
    if (type == u"rectangle" || type == u"square") {
        m_outline = QPainterPath();
        m_outline.addRect(box);
    } else if (type == u"circle") {
        const double radius = std::min(box.width(), box.height()) / 2;
        m_outline = QPainterPath();
        m_outline.addEllipse(box.center(), radius, radius);
    } else if (type == u"triangle") {
        m_outline = Triangle().path(box);
    } else if (type == u"diamond") {
        m_outline = Diamond().path(box);
    } else if (type == u"star") {
        m_outline = StarShape{.points = read.integer(PropertyKeys::points, 5),
                              .innerRadius = read.number(PropertyKeys::innerRadius, 0.4)}
                        .path(box);
    } else {
        m_outline = StarShape{.points = 5, .innerRadius = 0.4}.path(box);
    }
    m_outline.setFillRule(Qt::WindingFill);

    m_fill = read.colour(PropertyKeys::fillColor, ShapeDefaults::fillColor,
                         Colour::fromQColor(PlatformStyle::yellow))
                 .toQColor();
    const QColor strokeColour = read.colour(PropertyKeys::strokeColor, ShapeDefaults::strokeColor,
                                            Colour::fromQColor(PlatformStyle::orange))
                                    .toQColor();
    // Qt draws a width of 0 as a one-pixel hairline; here it means no outline at all.
    const double width = DrawingLimits::lineWidth(read.number(PropertyKeys::strokeWidth, 2));
    // SvgMiterJoin bevels a corner sharper than the miter limit allows; MiterJoin would not.
    m_stroke = QPen(strokeColour, width, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    m_stroke.setMiterLimit(10);

    QRectF bounds = box | m_outline.boundingRect();
    m_strokeArea = QPainterPath();
    if (width > 0 && !m_outline.isEmpty()) {
        // The stroke is turned into an area once, here: stroking on every paint costs several
        // times the fill. Its outline also gives the true bounds, as miter tips can reach
        // further than half the width.
        QPainterPathStroker stroker(m_stroke);
        m_strokeArea = stroker.createStroke(m_outline);
        bounds |= m_strokeArea.boundingRect();
    }
    setPaintBounds(bounds);
}

void ShapeComponentView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_outline.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    PassingPath::fill(painter, m_outline, m_fill);
    if (!m_strokeArea.isEmpty())
        PassingPath::fill(painter, m_strokeArea, m_stroke.color());
}
