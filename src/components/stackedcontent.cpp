/*
 * Builds placeholder content from static texts and catalogue glyphs, each stored at an absolute
 * position. text() and symbol() make single items at the origin, and lines() wraps text into a
 * column of text() items. row() and column() copy each item's texts and symbols into new content,
 * shifted to the item's slot. moveTo() then shifts everything at once, and paint() draws symbols
 * and then texts with no layout work.
 */
#include "components/stackedcontent.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

StackedContent StackedContent::text(const QString &text, const QFont &font, const QColor &colour)
{
    StackedContent content;
    QStaticText staticText(text);
    staticText.setTextFormat(Qt::PlainText);
    // Preparing with an identity transform lays out the glyphs now, so the size is known here and
    // drawStaticText later does not lay them out again.
    staticText.prepare(QTransform(), font);
    content.m_size = staticText.size();
    content.m_texts.push_back({staticText, font, colour, QPointF(0, 0)});
    return content;
}

StackedContent StackedContent::lines(const QString &text, const QFont &font, const QColor &colour,
                                     double width, int maxLines)
{
    const double lineWidth = std::max(width, 0.0);
    QString flowing = text;
    // QTextLayout breaks lines at line separators but not at plain newlines.
    flowing.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(flowing, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<StackedContent> lineItems;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        QString lineText;
        // If this line would be the last one allowed and text remains after it, the whole
        // remainder is elided into it. With maxLines 2, the second line (1 + 1 >= 2) takes
        // everything from its start, with separators turned into spaces.
        if (int(lineItems.size()) + 1 >= maxLines &&
            line.textStart() + line.textLength() < flowing.size()) {
            // The last line allowed takes the rest, cut to fit.
            QString rest = flowing.mid(line.textStart());
            rest.replace(QChar::LineSeparator, u' ');
            lineText = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, lineWidth);
        } else {
            lineText = flowing.mid(line.textStart(), line.textLength());
        }
        // Spaces left at the wrap point are dropped, so each line is centred on its visible width.
        while (!lineText.isEmpty() && lineText.back().isSpace())
            lineText.chop(1);
        lineItems.push_back(StackedContent::text(lineText, font, colour));
        // The check follows the push, so a maxLines of 0 or less still gives one line, elided when
        // text remains after it.
        if (int(lineItems.size()) >= maxLines)
            break;
    }
    layout.endLayout();
    // Lines stack at their static-text heights with no gap between them, each centred on the
    // widest one.
    return column(std::move(lineItems), 0);
}

StackedContent StackedContent::symbol(const QString &name, double size, const QColor &colour)
{
    StackedContent content;
    // A name with no glyph leaves content with no items and zero size, which row() and column()
    // drop.
    if (const auto glyph = SymbolCatalog::shared().glyph(name, size)) {
        content.m_size = QSizeF(size, size);
        content.m_symbols.push_back({*glyph, colour, QPointF(size / 2, size / 2)});
    }
    return content;
}

void StackedContent::append(const StackedContent &item, QPointF topLeft)
{
    // The item's stored points already include its own m_position, so that position is subtracted.
    // An item that has been moved still lands with its top-left at topLeft.
    const QPointF offset = topLeft - item.m_position;
    for (Text text : item.m_texts) {
        text.position += offset;
        m_texts.push_back(std::move(text));
    }
    for (Symbol symbol : item.m_symbols) {
        symbol.centre += offset;
        m_symbols.push_back(std::move(symbol));
    }
}

StackedContent StackedContent::row(std::vector<StackedContent> items, double spacing)
{
    std::erase_if(items, [](const StackedContent &item) { return item.isEmpty(); });
    StackedContent content;
    double width = 0;
    double height = 0;
    for (const StackedContent &item : items) {
        width += item.m_size.width();
        height = std::max(height, item.m_size.height());
    }
    // Only the gaps take spacing: three items 10 wide with spacing 4 give 10 + 10 + 10 + 2 × 4 =
    // 38.
    if (!items.empty())
        width += spacing * double(items.size() - 1);
    double x = 0;
    for (const StackedContent &item : items) {
        // Each item is centred vertically: an item 6 high in a row 10 high sits at y = 2.
        content.append(item, QPointF(x, (height - item.m_size.height()) / 2));
        x += item.m_size.width() + spacing;
    }
    content.m_size = QSizeF(width, height);
    return content;
}

StackedContent StackedContent::column(std::vector<StackedContent> items, double spacing)
{
    std::erase_if(items, [](const StackedContent &item) { return item.isEmpty(); });
    StackedContent content;
    double width = 0;
    double height = 0;
    for (const StackedContent &item : items) {
        width = std::max(width, item.m_size.width());
        height += item.m_size.height();
    }
    if (!items.empty())
        height += spacing * double(items.size() - 1);
    double y = 0;
    for (const StackedContent &item : items) {
        content.append(item, QPointF((width - item.m_size.width()) / 2, y));
        y += item.m_size.height() + spacing;
    }
    content.m_size = QSizeF(width, height);
    return content;
}

void StackedContent::moveTo(QPointF position)
{
    // Every stored point moves by the same offset, so moving twice ends where a single move to the
    // final position would.
    const QPointF offset = position - m_position;
    for (Text &text : m_texts)
        text.position += offset;
    for (Symbol &symbol : m_symbols)
        symbol.centre += offset;
    m_position = position;
}

QStringList StackedContent::texts() const
{
    QStringList result;
    for (const Text &text : m_texts)
        result.append(text.text.text());
    return result;
}

void StackedContent::paint(QPainter *painter) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Symbols are painted first, so texts drawn over them stay on top. Each glyph path is drawn
    // around its centre through a translate inside its own save and restore.
    for (const Symbol &symbol : m_symbols) {
        painter->save();
        painter->translate(symbol.centre);
        painter->fillPath(symbol.glyph.path, symbol.colour);
        if (symbol.glyph.strokeWidth > 0)
            painter->strokePath(symbol.glyph.path, QPen(symbol.colour, symbol.glyph.strokeWidth));
        painter->restore();
    }
    for (const Text &text : m_texts) {
        painter->setFont(text.font);
        painter->setPen(text.colour);
        painter->drawStaticText(text.position, text.text);
    }
    painter->restore();
}
