#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QString>

#include <limits>

class QPainter;

// Plain text laid out line by line, the way titles, labels and button titles show it: every
// line break in the text starts a new line, blanks are kept, and a line longer than the wrap
// width wraps. Laid out once when the text or its style changes; draw() only draws.
//
// Only the lines that can show are laid out: lines stop once the block reaches the height it is
// given, and a long text is broken into lines a window of text at a time, so that laying out
// costs the characters shown, in time linear in them, however long the text and its words.
//
// Decorations are drawn here rather than by the text engine, so that an underline always sits
// under the glyphs of its own line, wherever the painter has been moved or turned.
class TextLines
{
public:
    // Lays out `text` in `font`; a `wrapWidth` that is not positive means lines never wrap.
    // Lines stop at the first one that reaches `heightLimit`; the rest of the text is left out.
    void setText(const QString &text, const QFont &font, double wrapWidth = 0,
                 double heightLimit = std::numeric_limits<double>::infinity());

    // Places the block with its top-left corner at `topLeft`, each line aligned horizontally
    // (by `alignment`) within `width`.
    void place(QPointF topLeft, double width, Qt::Alignment alignment);

    int lineCount() const { return int(m_lines.size()); }
    // Whether text was left out at the height limit.
    bool isCut() const { return m_cut; }
    // Width of the widest line and height of all lines together.
    QSizeF size() const { return m_size; }
    // Where each placed line stands: its text's width and the line's height.
    QList<QRectF> lineRects() const;
    // The rectangles the underline is drawn as, one per line that has text; empty when the font
    // is not underlined.
    QList<QRectF> underlineRects() const;
    // Everything draw() may paint.
    QRectF inkBounds() const { return m_inkBounds; }

    void draw(QPainter *painter, const QColor &colour) const;

private:
    struct Line
    {
        QList<QGlyphRun> runs; // positioned as if the line stood at x = 0
        double y = 0;          // top of the line within the block
        double ascent = 0;
        double height = 0;
        double textWidth = 0;
        double x = 0; // set by place()
    };

    void layOutWhole(const QString &text, const QFont &font, double wrapWidth, double heightLimit);
    void layOutInWindows(const QString &text, const QFont &font, double wrapWidth,
                         double heightLimit);

    QList<Line> m_lines;
    bool m_cut = false;
    QSizeF m_size;
    QPointF m_origin;
    bool m_underline = false;
    double m_underlineOffset = 0; // below the baseline
    double m_underlineThickness = 0;
    QRectF m_inkBounds;
};
