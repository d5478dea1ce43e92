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
// The block is measured whole, so that it stands where the whole text's layout would, but the
// glyphs of only the lines around its middle are kept: that is where a block centred on a frame
// shows. Runs of short paragraphs are broken in one piece and a long paragraph a window of text
// at a time, so that measuring takes time linear in the text however long its words, and
// keeping and drawing cost the lines kept.
//
// Decorations are drawn here rather than by the text engine, so that an underline always sits
// under the glyphs of its own line, wherever the painter has been moved or turned.
class TextLines
{
public:
    // Lays out `text` in `font`; a `wrapWidth` that is not positive means lines never wrap.
    // Lines are kept only where they reach into a band of `keptHeight` centred on the block.
    void setText(const QString &text, const QFont &font, double wrapWidth = 0,
                 double keptHeight = std::numeric_limits<double>::infinity());

    // Places the block with its top-left corner at `topLeft`, each line aligned horizontally
    // (by `alignment`) within `width`.
    void place(QPointF topLeft, double width, Qt::Alignment alignment);

    // The lines kept, and the number of the first of them among all the text's lines (from 0).
    int lineCount() const { return int(m_lines.size()); }
    int firstLineNumber() const { return m_firstLineNumber; }
    // Whether lines were left out.
    bool isCut() const { return m_cut; }
    // The whole text's block: the width of its widest line and the height of all its lines.
    QSizeF size() const { return m_size; }
    // Where each kept line stands: its text's width and the line's height.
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

    QList<Line> m_lines;
    int m_firstLineNumber = 0;
    bool m_cut = false;
    QSizeF m_size;
    QPointF m_origin;
    bool m_underline = false;
    double m_underlineOffset = 0; // below the baseline
    double m_underlineThickness = 0;
    QRectF m_inkBounds;
};
