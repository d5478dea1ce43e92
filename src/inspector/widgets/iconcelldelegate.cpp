/*
 * Paints each grid cell at the fixed cellSize, centred in the item rectangle. A cell is drawn as a
 * rounded background (filled for the marked name, faintly tinted on hover), a focus outline, then
 * the symbol and its caption lines stacked and centred vertically. The mark comes from the name
 * stored in the delegate, compared with each index's display text, not from the view's selection.
 * captionLines lays out a single first line with QTextLayout and elides everything after it into
 * one second line.
 */
#include "inspector/widgets/iconcelldelegate.h"

#include "platform/symbolcatalog.h"
#include "widgets/widgetstyle.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {

// Pixels between the bottom of the symbol and the first caption line.
constexpr int symbolCaptionSpacing = 4;

} // namespace

IconCellDelegate::IconCellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QStringList IconCellDelegate::captionLines(const QString &name, const QFont &font, int width)
{
    QTextLayout layout(name, font);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    // An empty name yields no valid line, so the caption is an empty list and only the symbol is
    // drawn.
    if (!first.isValid()) {
        layout.endLayout();
        return {};
    }
    first.setLineWidth(width);
    // Only the first line is laid out; its text length tells where the break fell.
    layout.endLayout();
    const int firstLength = first.textLength();
    QStringList lines{name.left(firstLength)};
    const QString rest = name.mid(firstLength);
    if (!rest.isEmpty())
        lines.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
    return lines;
}

void IconCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const QString name = index.data(Qt::DisplayRole).toString();
    // An empty stored name marks nothing, even for an index whose text is empty.
    const bool marked = !m_marked.isEmpty() && name == m_marked;
    // The painted cell is always cellSize (60 × 50), centred in whatever rectangle the view
    // offers, such as the larger grid slot.
    QRect cell(QPoint(), cellSize);
    cell.moveCenter(option.rect.center());

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(cell), cornerRadius, cornerRadius);
    const QColor highlight = option.palette.color(QPalette::Highlight);
    if (marked) {
        painter->fillPath(shape, highlight);
    } else if (option.state & QStyle::State_MouseOver) {
        QColor hover = highlight;
        // Hover uses the highlight colour at 15% opacity, lighter than the marked fill.
        hover.setAlphaF(0.15f);
        painter->fillPath(shape, hover);
    }
    // Where Return would choose, for keyboard users.
    if ((option.state & QStyle::State_HasFocus) && option.widget && option.widget->hasFocus()) {
        // On a marked cell the outline uses the highlighted-text colour so it shows against the
        // highlight fill.
        QPen pen(marked ? option.palette.color(QPalette::HighlightedText) : highlight);
        pen.setWidthF(1.5);
        painter->setPen(pen);
        // Inset by one pixel, with the radius reduced to match, so the 1.5-pixel pen stays inside
        // the filled shape.
        painter->drawRoundedRect(QRectF(cell).adjusted(1, 1, -1, -1), cornerRadius - 1,
                                 cornerRadius - 1);
    }

    const QFont captionFont = WidgetStyle::caption2Font(option.font);
    const QFontMetrics metrics(captionFont);
    // Two pixels of margin on each side of the caption.
    const QStringList lines = captionLines(name, captionFont, cell.width() - 4);
    const int textHeight = int(lines.size()) * metrics.height();
    const int contentHeight = symbolSize + symbolCaptionSpacing + textHeight;
    // With a 13-pixel line height, one line gives 20 + 4 + 13 = 37, so the content starts (50 −
    // 37) / 2 = 6 pixels down; content taller than the cell starts at its top.
    const int top = cell.top() + std::max(0, (cell.height() - contentHeight) / 2);

    const QColor symbolColour = marked ? option.palette.color(QPalette::HighlightedText)
                                       : option.palette.color(QPalette::Text);
    SymbolCatalog::shared().draw(painter, name, symbolSize, SymbolWeight::regular, symbolColour,
                                 QPointF(cell.center().x() + 0.5, top + symbolSize / 2.0));

    const QWidget *view = option.widget;
    // Captions use the highlighted-text colour when marked; otherwise the view's secondary colour,
    // or the palette's placeholder colour when there is no widget.
    const QColor textColour = marked ? option.palette.color(QPalette::HighlightedText)
                              : view ? WidgetStyle::secondary(view)
                                     : option.palette.color(QPalette::PlaceholderText);
    painter->setPen(textColour);
    painter->setFont(captionFont);
    int y = top + symbolSize + symbolCaptionSpacing;
    for (const QString &line : lines) {
        painter->drawText(QRect(cell.left(), y, cell.width(), metrics.height()),
                          Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line);
        y += metrics.height();
    }
    painter->restore();
}

QSize IconCellDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Every item reports the same size, matching the list's uniform item sizes and grid.
    return cellSize;
}
