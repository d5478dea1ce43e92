#include "components/textlines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// The text engine starts a new line only at its own separator; the stored text uses "\n",
// "\r\n" or "\r".
QString withLineSeparators(QString text)
{
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

} // namespace

void TextLines::setText(const QString &text, const QFont &font, double wrapWidth)
{
    m_lines.clear();
    m_size = QSizeF();

    QFont plain = font;
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    m_underline = font.underline();
    const QFontMetricsF metrics(font);
    m_underlineThickness = std::max(metrics.lineWidth(), 1.0);
    m_underlineOffset = metrics.underlinePos();

    const bool wraps = wrapWidth > 0 && std::isfinite(wrapWidth);
    QTextLayout layout(withLineSeparators(text), plain);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    double widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Without wrapping a line runs to the next separator whatever its width.
        line.setLineWidth(wraps ? wrapWidth : 1e6);
        line.setPosition(QPointF(0, y));
        m_lines.append({.y = y,
                        .ascent = line.ascent(),
                        .height = line.height(),
                        .textWidth = line.naturalTextWidth()});
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i)
        m_lines[i].runs = layout.lineAt(i).glyphRuns();
    m_size = QSizeF(widest, y);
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
