/*
 * Derives colours and fonts from the application's palette and font: a half-alpha secondary, a
 * black or white secondary for a given background, a fixed table of standard colours and
 * text-style sizes, fonts sized in pixels where possible, and rounded rectangles with a clamped
 * radius.
 */
#include "components/platformstyle.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

QColor PlatformStyle::primary()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}

QColor PlatformStyle::secondary()
{
    return withAlpha(primary(), 0.5);
}

QColor PlatformStyle::secondaryOn(const QColor &background)
{
    // Relative luminance; white text wins where its contrast ratio beats black's.
    const auto linear = [](float channel) {
        // The sRGB transfer curve turns each channel into linear light before luminance is
        // weighted.
        return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    const QColor rgb = background.toRgb();
    const double luminance =
        0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
    // The two sides are the contrast ratios of white and of black text: at luminance 0.2 white
    // gives 1.05 / 0.25 = 4.2 and black 0.25 / 0.05 = 5, so black text is chosen.
    const bool dark = (1.0 + 0.05) / (luminance + 0.05) > (luminance + 0.05) / 0.05;
    return withAlpha(dark ? Qt::white : Qt::black, 0.5);
}

QColor PlatformStyle::withAlpha(const QColor &colour, double alpha)
{
    QColor result = colour;
    // The colour's own alpha is multiplied, not replaced: a colour at 0.5 alpha given 0.5 ends at
    // 0.25.
    result.setAlphaF(float(colour.alphaF() * alpha));
    return result;
}

QColor PlatformStyle::standardColour(StandardColour colour)
{
    switch (colour) {
    case StandardColour::white:
        return Qt::white;
    case StandardColour::black:
        return Qt::black;
    case StandardColour::gray:
        return gray;
    case StandardColour::red:
        return red;
    case StandardColour::orange:
        return orange;
    case StandardColour::yellow:
        return yellow;
    case StandardColour::green:
        return green;
    case StandardColour::mint:
        return mint;
    case StandardColour::cyan:
        return cyan;
    case StandardColour::blue:
        return blue;
    case StandardColour::purple:
        return purple;
    case StandardColour::pink:
        return pink;
    case StandardColour::brown:
        return brown;
    }
    // Reached only for a value outside the enumeration; every listed colour returns within the
    // switch.
    return Qt::black;
}

double PlatformStyle::textStyleSize(TextStyle style)
{
    switch (style) {
    case TextStyle::largeTitle:
        return 26;
    case TextStyle::title:
        return 22;
    case TextStyle::title2:
        return 17;
    case TextStyle::title3:
        return 15;
    case TextStyle::headline:
    case TextStyle::body:
        return 13;
    case TextStyle::callout:
        return 12;
    case TextStyle::subheadline:
        return 11;
    case TextStyle::caption:
    case TextStyle::caption2:
        return 10;
    }
    // Reached only for a value outside the enumeration.
    return 13;
}

QFont PlatformStyle::font(const QString &family, double size, QFont::Weight weight, bool italic)
{
    QFont result(family);
    // Pixel sizes keep text the size of the scene units it stands in, at any device DPI;
    // fractional sizes go through point sizes at Qt's logical 72-to-96 ratio.
    if (size >= 1 && std::floor(size) == size && size < 1e6)
        result.setPixelSize(int(size));
    else
        result.setPointSizeF(std::max(size, 0.01) * 72.0 / 96.0);
    result.setWeight(weight);
    result.setItalic(italic);
    return result;
}

QFont PlatformStyle::systemFont(double size, QFont::Weight weight, bool italic)
{
    return font(QGuiApplication::font().family(), size, weight, italic);
}

QFont PlatformStyle::textStyleFont(TextStyle style, bool italic)
{
    return systemFont(textStyleSize(style),
                      style == TextStyle::headline ? QFont::Bold : QFont::Normal, italic);
}

QFont PlatformStyle::widgetFont(const QFont &base, TextStyle style, QFont::Weight weight)
{
    // The base font is scaled by the style's size relative to body: caption is 10/13, so a
    // 13-point font becomes 10 points and a 9-pixel one rounds to 7 pixels, never below 1.
    const double scale = textStyleSize(style) / textStyleSize(TextStyle::body);
    QFont result = base;
    if (base.pointSizeF() > 0)
        result.setPointSizeF(base.pointSizeF() * scale);
    else
        result.setPixelSize(std::max(1, qRound(base.pixelSize() * scale)));
    result.setWeight(weight);
    return result;
}

QPainterPath PlatformStyle::roundedRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    const double limit = std::min(rect.width(), rect.height()) / 2;
    // The radius is held between 0 and half the shorter side, and a non-finite one counts as 0: a
    // 40 by 20 rect with radius 15 gets 10; an empty rect gets 0 and a plain rectangle.
    const double r = std::clamp(std::isfinite(radius) ? radius : 0.0, 0.0, std::max(limit, 0.0));
    if (r > 0)
        path.addRoundedRect(rect, r, r);
    else
        path.addRect(rect);
    return path;
}
