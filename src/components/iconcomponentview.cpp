/*
 * Reads an Icon component's name, size, weight and colour into a catalogue glyph, a centre point
 * and a colour, so that painting only moves to the centre and draws. The constructor prepares
 * once, prepare runs again when the inputs change, and paint uses only what prepare left.
 */
#include "components/iconcomponentview.h"

#include "components/drawinglimits.h"
#include "components/platformstyle.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"

#include <QPainter>

namespace {

// The weight names in the order of SymbolWeight, lightest first.
const QStringList &weightNames()
{
    // The order matters: a name's position in this list becomes its SymbolWeight.
    static const QStringList names{
        QStringLiteral("ultraLight"), QStringLiteral("thin"),   QStringLiteral("light"),
        QStringLiteral("regular"),    QStringLiteral("medium"), QStringLiteral("semibold"),
        QStringLiteral("bold"),       QStringLiteral("heavy"),  QStringLiteral("black")};
    return names;
}

} // namespace

IconComponentView::IconComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent)
    : ComponentView(inputs, parent)
{
    prepare(nullptr);
}

void IconComponentView::prepare(const ComponentViewInputs *)
{
    const PropertyReader read(component().properties);
    const QString fallbackName = IconDefaults::iconName;
    const QString name = read.text(PropertyKeys::iconName, fallbackName);
    // An unset size reads as 24 before DrawingLimits::fontSize bounds it.
    const double size = DrawingLimits::fontSize(read.number(PropertyKeys::iconSize, 24));
    const QString weightName =
        read.word(PropertyKeys::iconWeight, weightNames(), IconDefaults::iconWeight);
    // The position of the weight's name becomes the weight: "bold", at index 6, gives the seventh
    // SymbolWeight.
    const auto weight = SymbolWeight(weightNames().indexOf(weightName));
    m_colour = read.colour(PropertyKeys::iconColor, IconDefaults::iconColor,
                           Colour::fromQColor(PlatformStyle::blue))
                   .toQColor();

    const SymbolCatalog &catalog = SymbolCatalog::shared();
    m_glyph = catalog.glyph(name, size, weight);
    // An unknown name retries with the default name at the same size and weight; the glyph can
    // still be empty.
    if (!m_glyph)
        m_glyph = catalog.glyph(fallbackName, size, weight);

    const QRectF box = frame();
    // The frame stays inside the bounds even where the glyph is smaller, so that the scene
    // finds the item anywhere within its shape.
    QRectF bounds = box;
    m_centre = box.center();
    // A glyph larger than the frame widens the paint bounds, since it is drawn unclipped around
    // the centre.
    if (m_glyph)
        bounds |= m_glyph->bounds().translated(m_centre);
    setPaintBounds(bounds);
}

void IconComponentView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_glyph)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The translation is undone at restore so that it never reaches later painting.
    painter->save();
    painter->translate(m_centre);
    m_glyph->paint(painter, m_colour);
    painter->restore();
}
