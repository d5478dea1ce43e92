#include "components/placeholdercomponentview.h"

#include "components/platformstyle.h"

#include <QPainter>

PlaceholderComponentView::PlaceholderComponentView(const ComponentViewInputs &inputs,
                                                   QGraphicsItem *parent)
    : ComponentView(inputs, parent)
{
    prepare(nullptr);
}

void PlaceholderComponentView::prepare(const ComponentViewInputs *)
{
    const QRectF box = frame();
    const ComponentType type = component().componentType;
    m_card = PlatformStyle::roundedRect(box, 8);
    const double symbolSize = PlatformStyle::textStyleSize(PlatformStyle::TextStyle::title);
    // The catalogue may have no glyph for the name; paint then draws only the name.
    m_symbol = SymbolCatalog::shared().glyph(iconName(type), symbolSize);
    m_name = QStaticText(displayName(type));
    m_name.setTextFormat(Qt::PlainText);
    // The name is laid out with the same caption font that paint sets before drawing it.
    m_name.prepare(QTransform(), PlatformStyle::textStyleFont(PlatformStyle::TextStyle::caption));
    const QSizeF nameSize = m_name.size();
    const double gap = 4;
    // With title size 22 and gap 4, a name 12 high gives a 38-high block; for a frame centred at y
    // 50 its top is 31, the symbol centre 42 and the name's top 57.
    const double height = symbolSize + gap + nameSize.height();
    const double top = box.center().y() - height / 2;
    m_symbolCentre = QPointF(box.center().x(), top + symbolSize / 2);
    m_namePosition = QPointF(box.center().x() - nameSize.width() / 2, top + symbolSize + gap);
    setPaintBounds(box);
}

void PlaceholderComponentView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (frame().isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(m_card, PlatformStyle::withAlpha(PlatformStyle::grey, 0.1));
    painter->setClipRect(frame());
    const QColor secondary = PlatformStyle::secondary();
    if (m_symbol) {
        painter->save();
        // The glyph's path is drawn with the painter's origin moved to the symbol centre.
        painter->translate(m_symbolCentre);
        painter->fillPath(m_symbol->path, secondary);
        painter->restore();
    }
    painter->setFont(PlatformStyle::textStyleFont(PlatformStyle::TextStyle::caption));
    painter->setPen(secondary);
    painter->drawStaticText(m_namePosition, m_name);
}
