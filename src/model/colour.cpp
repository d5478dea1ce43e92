/*
 * Parses hex colour text into a Colour with components from 0 to 1, and writes one back as
 * #RRGGBB. fromHex trims non-alphanumeric code points from both ends, then reads a hex number from
 * the start of what remains. It chooses the layout by the trimmed text's grapheme count: 8 for
 * AARRGGBB, 6 for RRGGBB, 3 for RGB; any other count gives nullopt. toHex leaves alpha out, and
 * the QColor conversions clamp each component to 0–1.
 */
#include "model/colour.h"

#include "model/numbertext.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

// Letters, marks and numbers count; punctuation, symbols and spaces do not, so a leading "#" or
// surrounding spaces are trimmed.
bool isAlphanumeric(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

// Code point before `end` and its length in UTF-16 units.
std::pair<char32_t, qsizetype> codePointBefore(QStringView text, qsizetype end)
{
    const QChar low = text[end - 1];
    // An unpaired low surrogate counts as a single unit.
    if (low.isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate())
        return {QChar::surrogateToUcs4(text[end - 2], low), 2};
    return {low.unicode(), 1};
}

std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype index)
{
    const QChar high = text[index];
    if (high.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(high, text[index + 1]), 2};
    return {high.unicode(), 1};
}

QStringView trimmedToAlphanumerics(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        const auto [codePoint, length] = codePointAt(text, begin);
        if (isAlphanumeric(codePoint))
            break;
        begin += length;
    }
    while (end > begin) {
        const auto [codePoint, length] = codePointBefore(text, end);
        if (isAlphanumeric(codePoint))
            break;
        end -= length;
    }
    return text.mid(begin, end - begin);
}

qsizetype graphemeCount(QStringView text)
{
    qsizetype count = 0;
    // Each boundary after the start closes one grapheme cluster, so "FFF" counts 3.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.toString());
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// An unsigned hexadecimal number from the start of the text: an optional 0x or 0X, then as many
// digits as follow; 0 when there are none, and all bits set on overflow.
quint64 scanHex(QStringView text)
{
    qsizetype i = 0;
    // The prefix is skipped only when a hex digit follows it, so "0x" alone reads as 0.
    if (text.size() >= 3 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X') &&
        NumberText::hexDigitValue(text[2].unicode()) >= 0)
        i = 2;
    quint64 value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const int digit = NumberText::hexDigitValue(text[i].unicode());
        if (digit < 0)
            break;
        // Checked before the shift; once overflow is seen, the result is all bits set.
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            overflow = true;
        value = (value << 4) | quint64(digit);
    }
    return overflow ? std::numeric_limits<quint64>::max() : value;
}

} // namespace

std::optional<Colour> Colour::fromHex(QStringView text)
{
    const QStringView hex = trimmedToAlphanumerics(text);
    const quint64 number = scanHex(hex);
    quint64 alpha = 255, red = 0, green = 0, blue = 0;
    switch (graphemeCount(hex)) {
    case 8:
        // The top byte is alpha: "80FF0000" gives alpha 0x80 (about 0.502) and full red.
        alpha = number >> 24;
        red = (number >> 16) & 0xFF;
        green = (number >> 8) & 0xFF;
        blue = number & 0xFF;
        break;
    case 6:
        red = number >> 16;
        green = (number >> 8) & 0xFF;
        blue = number & 0xFF;
        break;
    case 3:
        // Each nibble times 17 repeats the digit: "F80" gives 255, 136, 0.
        red = (number >> 8) * 17;
        green = ((number >> 4) & 0xF) * 17;
        blue = (number & 0xF) * 17;
        break;
    default:
        return std::nullopt;
    }
    return Colour{double(red) / 255.0, double(green) / 255.0, double(blue) / 255.0,
                  double(alpha) / 255.0};
}

std::optional<QString> Colour::toHex() const
{
    // Only the components written are checked; alpha is not part of the output.
    if (!std::isfinite(r) || !std::isfinite(g) || !std::isfinite(b))
        return std::nullopt;
    // Single precision and halves away from zero, so 0.5 writes as 80.
    const auto byte = [](double component) {
        const float clamped = std::clamp(float(component), 0.0f, 1.0f);
        return int(std::lroundf(clamped * 255.0f));
    };
    return QStringLiteral("#%1%2%3")
        .arg(byte(r), 2, 16, QLatin1Char('0'))
        .arg(byte(g), 2, 16, QLatin1Char('0'))
        .arg(byte(b), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QColor Colour::toQColor() const
{
    return QColor::fromRgbF(float(std::clamp(r, 0.0, 1.0)), float(std::clamp(g, 0.0, 1.0)),
                            float(std::clamp(b, 0.0, 1.0)), float(std::clamp(a, 0.0, 1.0)));
}

Colour Colour::fromQColor(const QColor &color)
{
    // Converting to RGB first makes the component reads valid for colours held in other specs.
    const QColor rgb = color.toRgb();
    return Colour{rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}
