#pragma once

#include "platform/symbolcatalog.h"

#include <QColor>
#include <QFont>
#include <QStaticText>
#include <QStringList>

#include <vector>

class QPainter;

// Symbols and plain-text lines arranged once into centred rows and columns, for the placeholder
// cards of the views, so that painting them only draws. Text is never read as mark-up.
class StackedContent
{
public:
    // One line of plain text.
    static StackedContent text(const QString &text, const QFont &font, const QColor &colour);
    // `text` wrapped into lines of at most `width`, centred; from `maxLines` on, the rest ends
    // in an ellipsis on the last line.
    static StackedContent lines(const QString &text, const QFont &font, const QColor &colour,
                                double width, int maxLines);
    // The catalogue's symbol in an em box of `size`, or empty content when it has no glyph.
    static StackedContent symbol(const QString &name, double size, const QColor &colour);
    // Items side by side, vertically centred, `spacing` apart; empty items take no room.
    static StackedContent row(std::vector<StackedContent> items, double spacing);
    // Items one below the other, horizontally centred, `spacing` apart; empty items take no room.
    static StackedContent column(std::vector<StackedContent> items, double spacing);

    bool isEmpty() const { return m_texts.empty() && m_symbols.empty(); }
    QSizeF size() const { return m_size; }
    // The content's top-left corner.
    QPointF position() const { return m_position; }
    void moveTo(QPointF position);
    void centreOn(QPointF centre) { moveTo(centre - QPointF(m_size.width(), m_size.height()) / 2); }

    // The texts, in the order they were added.
    QStringList texts() const;

    void paint(QPainter *painter) const;

private:
    struct Text
    {
        QStaticText text;
        QFont font;
        QColor colour;
        QPointF position;
    };
    struct Symbol
    {
        SymbolCatalog::Glyph glyph;
        QColor colour;
        QPointF centre;
    };

    void append(const StackedContent &item, QPointF topLeft);

    std::vector<Text> m_texts;
    std::vector<Symbol> m_symbols;
    QPointF m_position;
    QSizeF m_size;
};
