#include "components/textlines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// Texts up to this length are laid out in one piece; longer ones a window at a time.
constexpr qsizetype wholeLayoutLength = 4096;
// A line that ends this close to the end of its window is laid out again in a wider one: the
// text beyond the window may change where the line breaks.
constexpr qsizetype windowMargin = 64;
constexpr qsizetype smallestWindow = 256;

// The text engine starts a new line only at its own separator; the stored text uses "\n",
// "\r\n" or "\r".
QString withLineSeparators(QString text)
{
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator;
}

// The wrap mode and direction shared by every layout of one text. The direction is that of the
// whole text, as when it is laid out in one piece.
QTextOption optionFor(const QString &text, bool wraps)
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    if (text.size() > wholeLayoutLength)
        option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    return option;
}

} // namespace

void TextLines::setText(const QString &text, const QFont &font, double wrapWidth,
                        double heightLimit)
{
    m_lines.clear();
    m_size = QSizeF();
    m_cut = false;

    QFont plain = font;
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    m_underline = font.underline();
    const QFontMetricsF metrics(font);
    m_underlineThickness = std::max(metrics.lineWidth(), 1.0);
    m_underlineOffset = metrics.underlinePos();

    const bool wraps = wrapWidth > 0 && std::isfinite(wrapWidth);
    const double width = wraps ? wrapWidth : 0;
    if (text.size() <= wholeLayoutLength)
        layOutWhole(text, plain, width, heightLimit);
    else
        layOutInWindows(text, plain, width, heightLimit);

    double widest = 0;
    for (const Line &line : std::as_const(m_lines))
        widest = std::max(widest, line.textWidth);
    m_size = QSizeF(widest, m_lines.isEmpty() ? 0 : m_lines.last().y + m_lines.last().height);
    place(m_origin, widest, Qt::AlignLeft);
}

void TextLines::layOutWhole(const QString &text, const QFont &font, double wrapWidth,
                            double heightLimit)
{
    const bool wraps = wrapWidth > 0;
    QTextLayout layout(withLineSeparators(text), font);
    layout.setTextOption(optionFor(text, wraps));
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Without wrapping a line runs to the next separator whatever its width.
        line.setLineWidth(wraps ? wrapWidth : 1e6);
        if (y >= heightLimit) {
            // Laid out, so that the engine does not lay out the rest of the text as one line.
            m_cut = true;
            break;
        }
        line.setPosition(QPointF(0, y));
        m_lines.append({.y = y,
                        .ascent = line.ascent(),
                        .height = line.height(),
                        .textWidth = line.naturalTextWidth()});
        y += line.height();
    }
    layout.endLayout();
    for (int i = 0; i < m_lines.size(); ++i)
        m_lines[i].runs = layout.lineAt(i).glyphRuns();
}

// The text engine looks ahead to the end of a word before it breaks it anywhere, so a long word
// laid out in one piece costs its length for every line. Here each line is laid out on its own
// from a window of the text that reaches just past it, widened until the line ends well inside
// it, so that every line costs about its own length.
void TextLines::layOutInWindows(const QString &text, const QFont &font, double wrapWidth,
                                double heightLimit)
{
    const bool wraps = wrapWidth > 0;
    const QTextOption option = optionFor(text, wraps);
    const qsizetype length = text.size();
    double y = 0;
    qsizetype window = smallestWindow;
    qsizetype start = 0;
    while (true) {
        // The paragraph runs to the next line break, which ends it and is not part of its lines.
        qsizetype end = start;
        while (end < length && !isLineBreak(text.at(end)))
            ++end;
        qsizetype at = start;
        do {
            if (y >= heightLimit) {
                m_cut = true;
                return;
            }
            for (;;) {
                qsizetype last = std::min(end, at + window);
                // A surrogate pair is never split between windows.
                if (last < end && text.at(last).isLowSurrogate())
                    ++last;
                QTextLayout layout(text.sliced(at, last - at), font);
                layout.setTextOption(option);
                layout.beginLayout();
                QTextLine line = layout.createLine();
                if (!line.isValid()) {
                    // An empty paragraph: one empty line, as tall as the font makes it.
                    layout.endLayout();
                    const QFontMetricsF metrics(font);
                    m_lines.append(
                        {.y = y, .ascent = metrics.ascent(), .height = metrics.height()});
                    y += metrics.height();
                    break;
                }
                line.setLineWidth(wraps ? wrapWidth : 1e9);
                line.setPosition(QPointF(0, y));
                layout.endLayout();
                const qsizetype taken = line.textLength();
                if (last < end && taken > (last - at) - windowMargin) {
                    window *= 2;
                    continue;
                }
                m_lines.append({.runs = line.glyphRuns(),
                                .y = y,
                                .ascent = line.ascent(),
                                .height = line.height(),
                                .textWidth = line.naturalTextWidth()});
                y += line.height();
                // The next line most likely needs a window about as wide as this one did.
                window = std::max(smallestWindow, 2 * taken + 2 * windowMargin);
                at += std::max<qsizetype>(taken, 1);
                break;
            }
        } while (at < end);
        if (end >= length)
            return;
        // "\r\n" is one line break.
        start =
            end + (text.at(end) == u'\r' && end + 1 < length && text.at(end + 1) == u'\n' ? 2 : 1);
        if (start >= length) {
            // A text that ends with a line break ends with an empty line.
            if (y >= heightLimit) {
                m_cut = true;
                return;
            }
            const QFontMetricsF metrics(font);
            m_lines.append({.y = y, .ascent = metrics.ascent(), .height = metrics.height()});
            return;
        }
    }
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
