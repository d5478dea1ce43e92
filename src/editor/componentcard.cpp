/*
 * Draws the library cards and starts their drags. `paletteFont` scales the widget's font to a
 * platform text style, and the card's name font, symbol size, size hints and painting all derive
 * from it. A left press records the point. A later move beyond the platform's drag distance starts
 * a copy drag carrying the kind's raw value, with the card's image under the pointer. The shadow
 * is a static painter used by the containing grid, since it reaches outside the card.
 */
#include "editor/componentcard.h"

#include "platform/l10n.h"
#include "platform/symbolcatalog.h"

#include <QApplication>
#include <QDrag>
#include <QFontInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int padding = 12;
constexpr int spacing = 10;
constexpr int symbolFrame = 28;
constexpr double cornerRadius = 12;

// Shadow: black at 8 %, blurred over 6 px, dropped 3 px.
constexpr double shadowOpacity = 0.08;
constexpr double shadowBlur = 6;
constexpr double shadowDrop = 3;
// Layers of the shadow; more look smoother and cost a fill each.
constexpr int shadowLayers = 6;

} // namespace

QFont paletteFont(const QFont &base, PlatformStyle::TextStyle style, QFont::Weight weight)
{
    using PlatformStyle::TextStyle;
    // The scale is the style's size over the body size: a style twice the body size turns a 13 pt
    // base into 26 pt.
    const double scale =
        PlatformStyle::textStyleSize(style) / PlatformStyle::textStyleSize(TextStyle::body);
    QFont result = base;
    // A font sized in pixels has no point size, so it is scaled in pixels instead, rounded and
    // kept at least 1.
    if (base.pointSizeF() > 0)
        result.setPointSizeF(base.pointSizeF() * scale);
    else
        result.setPixelSize(std::max(1, qRound(base.pixelSize() * scale)));
    result.setWeight(weight);
    return result;
}

ComponentCard::ComponentCard(ComponentType type, QWidget *parent) : QWidget(parent), m_type(type)
{
    setToolTip(L10n::tr("Drag to add %1").arg(displayName(type)));
    // Fills its grid cell's width; the height is the content's.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Ownership passes to the caller; `mouseMoveEvent` releases it to the drag.
std::unique_ptr<QMimeData> ComponentCard::makeMimeData() const
{
    auto data = std::make_unique<QMimeData>();
    data->setText(rawValue(m_type));
    return data;
}

void ComponentCard::paintShadow(QPainter *painter, const QRectF &cardRect)
{
    // Stacked translucent rounded rectangles, each a little larger, stand in for a blur: where
    // all of them overlap the shadow has its full opacity, and it fades out over the blur radius.
    const double layerOpacity = 1 - std::pow(1 - shadowOpacity, 1.0 / shadowLayers);
    const QRectF dropped = cardRect.translated(0, shadowDrop);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgbF(0, 0, 0, float(layerOpacity)));
    for (int i = 0; i < shadowLayers; ++i) {
        // `grow` runs from −2.5 to +2.5 px in 1 px steps, so the layers spread over the 6 px blur
        // around the dropped card. The corner radius follows each layer and never drops below 0.
        const double grow = shadowBlur * ((i + 0.5) / shadowLayers - 0.5);
        const QRectF layer = dropped.adjusted(-grow, -grow, grow, grow);
        painter->drawPath(PlatformStyle::roundedRect(layer, std::max(0.0, cornerRadius + grow)));
    }
    painter->restore();
}

QFont ComponentCard::nameFont() const
{
    // This uses the headline size relative to the widget's font and the weight of the platform's
    // headline font.
    return paletteFont(font(), PlatformStyle::TextStyle::headline,
                       PlatformStyle::textStyleFont(PlatformStyle::TextStyle::headline).weight());
}

double ComponentCard::symbolSize() const
{
    // The symbol is set at the title-2 size, as the header is.
    const QFont title = paletteFont(font(), PlatformStyle::TextStyle::title2, QFont::Normal);
    // The cap keeps the symbol inside its 28 px slot however large the user's font.
    return std::min(QFontInfo(title).pixelSize(), symbolFrame);
}

QSize ComponentCard::sizeHint() const
{
    const QFontMetrics metrics(nameFont());
    const int content = std::max(symbolFrame, metrics.height());
    return {padding + symbolFrame + spacing + metrics.horizontalAdvance(displayName(m_type)) +
                padding,
            padding + content + padding};
}

QSize ComponentCard::minimumSizeHint() const
{
    // The name may shrink to its ellipsis.
    const QFontMetrics metrics(nameFont());
    // The height stays the preferred one; only the name's width may shrink.
    return {padding + symbolFrame + spacing + metrics.horizontalAdvance(QStringLiteral("…")) +
                padding,
            sizeHint().height()};
}

void ComponentCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF card = rect();
    // The base fill comes first; the symbol, the name and the outline then paint over it in that
    // order.
    painter.fillPath(PlatformStyle::roundedRect(card, cornerRadius),
                     palette().color(QPalette::Base));

    const QRect content = rect().marginsRemoved({padding, padding, padding, padding});
    // The symbol is centred in its slot across and in the content down.
    const QPointF symbolCentre(content.left() + symbolFrame / 2.0, QRectF(content).center().y());
    SymbolCatalog::shared().draw(&painter, iconName(m_type), symbolSize(), SymbolWeight::regular,
                                 PlatformStyle::blue, symbolCentre);

    QRect name = content;
    name.setLeft(content.left() + symbolFrame + spacing);
    const QFont font = nameFont();
    painter.setFont(font);
    painter.setPen(PlatformStyle::primary());
    // The name is cut with an ellipsis to the width left after the symbol slot and gap.
    const QString text =
        QFontMetrics(font).elidedText(displayName(m_type), Qt::ElideRight, name.width());
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);

    // A half-pixel inset keeps the one-pixel outline on whole pixels.
    QPen outline(PlatformStyle::withAlpha(PlatformStyle::secondary(), 0.15), 1, Qt::SolidLine,
                 Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(PlatformStyle::roundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius));
}

void ComponentCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPosition = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void ComponentCard::mouseMoveEvent(QMouseEvent *event)
{
    // With no recorded press, for example after a drag already started, the move goes to the
    // default handling.
    if (!m_pressPosition || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint hotSpot = *m_pressPosition;
    // Moves shorter than the platform's drag distance are swallowed and wait for more.
    if ((event->position().toPoint() - hotSpot).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // This is cleared before `exec`, so moves after the drag returns start nothing until a new
    // press.
    m_pressPosition.reset();

    auto *drag = new QDrag(this);
    drag->setMimeData(makeMimeData().release());
    drag->setPixmap(grab());
    // The hot spot is the press point, so the grabbed card image keeps its place under the
    // pointer.
    drag->setHotSpot(hotSpot);
    // Only a copy is offered; the card itself never leaves the palette.
    drag->exec(Qt::CopyAction);
}

void ComponentCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPosition.reset();
    QWidget::mouseReleaseEvent(event);
}
