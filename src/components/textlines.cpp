#include "components/textlines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Paragraphs up to this length are broken into lines together, as many as fit in it; a longer
// one is broken a line at a time from a window of its text.
constexpr qsizetype pieceLength = 4096;
// A line that ends this close to the end of its window is laid out again in a wider one: the
// text beyond the window may change where the line breaks.
constexpr qsizetype windowMargin = 64;
constexpr qsizetype smallestWindow = 256;
// About how many lines a window of a long paragraph holds.
constexpr qsizetype linesPerWindow = 16;
// The width an unwrapped line is given; it runs to the next line break whatever its width.
constexpr double unwrappedWidth = 1e6;

// The text engine starts a new line only at its own separator; the stored text uses "\n",
// "\r\n" or "\r".
QString withLineSeparators(QString text)
{
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

// The wrap mode and direction shared by every layout of one text. The direction is that of the
// whole text, as when it is laid out in one piece.
QTextOption optionFor(const QString &text, bool wraps)
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    if (text.size() > pieceLength)
        option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    return option;
}

// A stretch of the text laid out in one piece, and the lines taken from it.
struct Piece
{
    qsizetype start = 0;
    qsizetype length = 0;
    // A window inside one long word.
    bool oneWord = false;
};

// One line as measured: the piece it was taken from and its place among that piece's lines.
struct MeasuredLine
{
    qsizetype piece = 0;
    int index = 0;
    double y = 0;
    double ascent = 0;
    double height = 0;
    double textWidth = 0;
};

// Breaks a whole text into lines, in order, piece by piece.
class LineBreaker
{
public:
    LineBreaker(const QString &text, const QFont &font, const QTextOption &option, double width)
        : m_text(text), m_font(font), m_option(option), m_width(width)
    {}

    // Calls `take(line, piece, index)` for every line, top to bottom, with the line placed
    // below the lines before it; `piece` counts the pieces laid out, and `index` is the line's
    // place among its piece's lines.
    template<typename Take>
    void breakAll(Take &&take)
    {
        const qsizetype length = m_text.size();
        qsizetype start = 0;
        do {
            qsizetype end = paragraphEnd(start);
            if (end - start > pieceLength) {
                breakLongParagraph(start, end, take);
            } else {
                // Short paragraphs that follow join the piece while it stays short.
                while (end < length) {
                    const qsizetype next = paragraphEnd(end + 1);
                    if (next - start > pieceLength)
                        break;
                    end = next;
                }
                breakPiece(start, end, take);
            }
            start = end + 1;
        } while (start <= length);
    }

    // `piece` laid out again as it was broken.
    std::unique_ptr<QTextLayout> layOutAgain(qsizetype piece) const
    {
        const Piece &p = m_pieces.at(size_t(piece));
        auto layout = std::make_unique<QTextLayout>(m_text.sliced(p.start, p.length), m_font);
        layout->setTextOption(optionFor(p));
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
            line.setLineWidth(m_width);
        layout->endLayout();
        return layout;
    }

private:
    // Whether the text from `start` to `end` is all one word, with nowhere to break it but
    // anywhere: a window inside a word longer than itself.
    bool isOneWord(qsizetype start, qsizetype end) const
    {
        if (m_option.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere)
            return false;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, m_text.constData() + start,
                                   end - start);
        const qsizetype next = finder.toNextBoundary();
        return next < 0 || next >= end - start;
    }

    // A word with nowhere else to break breaks anywhere, as the engine does with the whole
    // word; told so, it does not look for the word's end, past the window, for every line.
    QTextOption optionFor(const Piece &piece) const
    {
        QTextOption option = m_option;
        if (piece.oneWord)
            option.setWrapMode(QTextOption::WrapAnywhere);
        return option;
    }

    qsizetype paragraphEnd(qsizetype from) const
    {
        const qsizetype found = m_text.indexOf(QChar::LineSeparator, from);
        return found < 0 ? m_text.size() : found;
    }

    template<typename Take>
    void breakPiece(qsizetype start, qsizetype end, Take &take)
    {
        m_pieces.push_back({start, end - start});
        const qsizetype piece = qsizetype(m_pieces.size()) - 1;
        QTextLayout layout(m_text.sliced(start, end - start), m_font);
        layout.setTextOption(m_option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(m_width);
            line.setPosition(QPointF(0, m_y));
            m_y += line.height();
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i)
            take(layout.lineAt(i), piece, i);
    }

    // The text engine looks ahead to the end of a word before it breaks it anywhere, so a long
    // word laid out in one piece costs its length for every line. Here lines are laid out from
    // a window of the text that holds a few of them, and taken only where they end well inside
    // it; a window too small for its first line is widened. So every line costs about the
    // window's length, however long the paragraph and its words.
    template<typename Take>
    void breakLongParagraph(qsizetype start, qsizetype end, Take &take)
    {
        qsizetype window = smallestWindow;
        qsizetype at = start;
        while (at < end) {
            qsizetype last = std::min(end, at + window);
            // A surrogate pair is never split between windows.
            if (last < end && m_text.at(last).isLowSurrogate())
                ++last;
            const Piece piece{at, last - at, isOneWord(at, last)};
            QTextLayout layout(m_text.sliced(at, last - at), m_font);
            layout.setTextOption(optionFor(piece));
            layout.beginLayout();
            double y = m_y;
            int taken = 0;
            qsizetype next = at;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(m_width);
                line.setPosition(QPointF(0, y));
                const qsizetype lineEnd = line.textStart() + line.textLength();
                // The text beyond the window may change where a line near its end breaks.
                if (last < end && lineEnd > (last - at) - windowMargin)
                    break;
                y += line.height();
                ++taken;
                next = at + lineEnd;
            }
            layout.endLayout();
            if (taken == 0) {
                window *= 2;
                continue;
            }
            m_pieces.push_back(piece);
            for (int i = 0; i < taken; ++i)
                take(layout.lineAt(i), qsizetype(m_pieces.size()) - 1, i);
            m_y = y;
            // The next lines most likely are about as long as these.
            window =
                std::max(smallestWindow, linesPerWindow * ((next - at) / taken) + 2 * windowMargin);
            at = std::max(next, at + 1);
        }
    }

    const QString &m_text;
    QFont m_font;
    QTextOption m_option;
    double m_width;
    std::vector<Piece> m_pieces;
    double m_y = 0;
};

} // namespace

void TextLines::setText(const QString &text, const QFont &font, double wrapWidth, double keptHeight)
{
    m_lines.clear();
    m_size = QSizeF();
    m_cut = false;
    m_firstLineNumber = 0;

    QFont plain = font;
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    m_underline = font.underline();
    const QFontMetricsF metrics(font);
    m_underlineThickness = std::max(metrics.lineWidth(), 1.0);
    m_underlineOffset = metrics.underlinePos();

    const bool wraps = wrapWidth > 0 && std::isfinite(wrapWidth);
    const QString prepared = withLineSeparators(text);
    LineBreaker breaker(prepared, plain, optionFor(text, wraps),
                        wraps ? wrapWidth : unwrappedWidth);

    // Every line is measured; the glyphs of the first ones are taken on the way, which is all
    // of them whenever the whole block fits in the band.
    std::vector<MeasuredLine> measured;
    double widest = 0;
    breaker.breakAll([&](const QTextLine &line, qsizetype piece, int index) {
        const double y = line.position().y();
        measured.push_back(
            {piece, index, y, line.ascent(), line.height(), line.naturalTextWidth()});
        widest = std::max(widest, line.naturalTextWidth());
        if (y < keptHeight)
            m_lines.append({.runs = line.glyphRuns(),
                            .y = y,
                            .ascent = line.ascent(),
                            .height = line.height(),
                            .textWidth = line.naturalTextWidth()});
    });
    const double height = measured.empty() ? 0 : measured.back().y + measured.back().height;
    m_size = QSizeF(widest, height);

    if (height > keptHeight) {
        // The lines that reach into the band around the middle, laid out again from their
        // pieces where they were not taken on the way.
        const double top = (height - keptHeight) / 2;
        const double bottom = top + keptHeight;
        size_t first = 0;
        while (first < measured.size() && measured[first].y + measured[first].height <= top)
            ++first;
        size_t last = first;
        while (last < measured.size() && measured[last].y < bottom)
            ++last;
        QList<Line> kept;
        std::unique_ptr<QTextLayout> layout;
        qsizetype laidOut = -1;
        for (size_t i = first; i < last; ++i) {
            if (i < size_t(m_lines.size())) {
                kept.append(m_lines.at(qsizetype(i)));
                continue;
            }
            const MeasuredLine &line = measured[i];
            if (line.piece != laidOut) {
                layout = breaker.layOutAgain(line.piece);
                laidOut = line.piece;
            }
            QTextLine again = layout->lineAt(line.index);
            again.setPosition(QPointF(0, line.y));
            kept.append({.runs = again.glyphRuns(),
                         .y = line.y,
                         .ascent = line.ascent,
                         .height = line.height,
                         .textWidth = line.textWidth});
        }
        m_lines = kept;
        m_firstLineNumber = int(first);
        m_cut = true;
    }
    place(m_origin, widest, Qt::AlignLeft);
}

void TextLines::place(QPointF topLeft, double width, Qt::Alignment alignment)
{
    m_origin = topLeft;
    m_inkBounds = QRectF();
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    for (Line &line : m_lines) {
        if (horizontal & Qt::AlignRight)
            line.x = width - line.textWidth;
        else if (horizontal & Qt::AlignHCenter)
            line.x = (width - line.textWidth) / 2;
        else
            line.x = 0;
        QRectF ink =
            QRectF(topLeft.x() + line.x, topLeft.y() + line.y, line.textWidth, line.height);
        // Glyphs may reach a little past their advance (italics, accents).
        for (const QGlyphRun &run : line.runs)
            ink |= run.boundingRect().translated(topLeft.x() + line.x, topLeft.y());
        m_inkBounds |= ink;
    }
    for (const QRectF &rect : underlineRects())
        m_inkBounds |= rect;
}

QList<QRectF> TextLines::lineRects() const
{
    QList<QRectF> rects;
    rects.reserve(m_lines.size());
    for (const Line &line : m_lines)
        rects.append(
            QRectF(m_origin.x() + line.x, m_origin.y() + line.y, line.textWidth, line.height));
    return rects;
}

QList<QRectF> TextLines::underlineRects() const
{
    QList<QRectF> rects;
    if (!m_underline)
        return rects;
    for (const Line &line : m_lines) {
        if (line.textWidth <= 0)
            continue;
        const double baseline = m_origin.y() + line.y + line.ascent;
        rects.append(QRectF(m_origin.x() + line.x, baseline + m_underlineOffset, line.textWidth,
                            m_underlineThickness));
    }
    return rects;
}

void TextLines::draw(QPainter *painter, const QColor &colour) const
{
    if (m_lines.isEmpty())
        return;
    // Only the lines that can be seen are drawn: a long text in a small window costs its view.
    const QRectF visible = painter->hasClipping() ? painter->clipBoundingRect() : QRectF();
    painter->setPen(colour);
    for (const Line &line : m_lines) {
        const QPointF at(m_origin.x() + line.x, m_origin.y());
        // Glyphs may overhang their line a little; keep a margin of the line's height.
        if (visible.isValid() &&
            !visible.intersects(
                QRectF(at.x(), at.y() + line.y, line.textWidth, line.height)
                    .adjusted(-line.height, -line.height, line.height, line.height)))
            continue;
        for (const QGlyphRun &run : line.runs)
            painter->drawGlyphRun(at, run);
    }
    for (const QRectF &rect : underlineRects())
        painter->fillRect(rect, colour);
}
