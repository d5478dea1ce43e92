#include "components/unknowncomponentview.h"

#include "components/platformstyle.h"
#include "platform/l10n.h"

#include <QPainter>

UnknownComponentView::UnknownComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent)
    : ComponentView(inputs, parent)
{
    prepare(nullptr);
}

void UnknownComponentView::prepare(const ComponentViewInputs *)
{
    m_text = QStaticText(L10n::tr("Unknown Component: ") + displayName(component().componentType));
    m_text.setTextFormat(Qt::PlainText);
    m_text.prepare(QTransform(), PlatformStyle::textStyleFont(PlatformStyle::TextStyle::body));
    const QSizeF textSize = m_text.size();
    const double pad = PlatformStyle::defaultSpacing;
    const QSizeF boxSize(textSize.width() + 2 * pad, textSize.height() + 2 * pad);
    m_box = QRectF(frame().center() - QPointF(boxSize.width() / 2, boxSize.height() / 2), boxSize);
    // The box is sized by its text, not by the frame, so a long kind name can reach past a small
    // frame; the union keeps both inside the repainted area.
    setPaintBounds(m_box.united(frame()));
}

void UnknownComponentView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const double pad = PlatformStyle::defaultSpacing;
    painter->setPen(QPen(PlatformStyle::red, 1));
    // Insetting by half the pen's width keeps the 1-wide stroke inside m_box, and so inside the
    // paint bounds.
    painter->drawRect(m_box.adjusted(0.5, 0.5, -0.5, -0.5));
    painter->setFont(PlatformStyle::textStyleFont(PlatformStyle::TextStyle::body));
    painter->drawStaticText(m_box.topLeft() + QPointF(pad, pad), m_text);
}
