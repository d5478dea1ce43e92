/*
 * Paints the placeholder shown while no screen is selected. It fills the widget with the Base
 * colour, then stacks a symbol, a title and a word-wrapped message, centring the block vertically
 * and each piece horizontally within the width less the spacing on each side. title() and
 * message() supply the translated text, which is used both to measure and to draw.
 */
#include "editor/emptycanvasview.h"

#include "components/platformstyle.h"
#include "platform/l10n.h"
#include "platform/symbolcatalog.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
// Looked up at size 48 on every paint; if the catalog has no such glyph, its height counts as
// zero.
const QString symbolName = QStringLiteral("rectangle.on.rectangle");
constexpr double symbolSize = 48;
} // namespace

EmptyCanvasView::EmptyCanvasView(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QString EmptyCanvasView::title() const
{
    return L10n::tr("No Screen Selected");
}

QString EmptyCanvasView::message() const
{
    return L10n::tr("Select a screen from the screens panel to start designing");
}

void EmptyCanvasView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));

    const QColor colour = PlatformStyle::secondary();
    const QFont titleFont = PlatformStyle::textStyleFont(PlatformStyle::TextStyle::title2);
    const QFont captionFont = PlatformStyle::textStyleFont(PlatformStyle::TextStyle::caption);
    const double spacing = PlatformStyle::defaultSpacing;
    const double width = double(this->width());
    // At least 1, so a very narrow widget still gives boundingRect a positive width to wrap
    // within.
    const double textWidth = std::max(width - 2 * spacing, 1.0);

    const auto glyph = SymbolCatalog::shared().glyph(symbolName, symbolSize);
    const double symbolHeight = glyph ? glyph->bounds().height() : 0;
    const double titleHeight = QFontMetricsF(titleFont).height();
    // Measured with the same width and wrap flags used to draw it, in a box 1e6 tall so the height
    // is the whole wrapped message.
    const QRectF captionBox = QFontMetricsF(captionFont)
                                  .boundingRect(QRectF(0, 0, textWidth, 1e6),
                                                Qt::AlignHCenter | Qt::TextWordWrap, message());

    // The three stacked, the stack centred both ways.
    const double stackHeight = symbolHeight + spacing + titleHeight + spacing + captionBox.height();
    // Negative when the widget is shorter than the stack, which is then cut equally at top and
    // bottom; with height 400 and a stack of 150, top is 125.
    double top = (double(height()) - stackHeight) / 2;

    if (glyph) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // Together with the next translate, moves the glyph's bounds centre to (width/2, top +
        // symbolHeight/2), wherever the glyph's own origin lies.
        painter.translate(width / 2, top + symbolHeight / 2 - glyph->bounds().center().y());
        painter.translate(-glyph->bounds().center().x(), 0);
        glyph->paint(&painter, colour);
        painter.restore();
    }
    // The spacing is still added when there is no glyph, so the title then sits one spacing below
    // the stack's top.
    top += symbolHeight + spacing;

    painter.setPen(colour);
    painter.setFont(titleFont);
    painter.drawText(QRectF(spacing, top, textWidth, titleHeight), Qt::AlignHCenter | Qt::AlignTop,
                     title());
    top += titleHeight + spacing;

    painter.setFont(captionFont);
    painter.drawText(QRectF(spacing, top, textWidth, captionBox.height()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, message());
}
