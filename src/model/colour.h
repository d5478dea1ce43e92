#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

// A colour as the project stores it: red, green, blue and alpha from 0 to 1. Project files hold
// colours as hex text; this is the one reader and writer of that text. Convert to QColor only
// when painting.
struct Colour
{
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    // Reads "#RGB", "#RRGGBB" or "#AARRGGBB" (alpha first), after trimming every character that
    // is not a letter, mark or digit from both ends; the hash sign is optional. Any other length
    // gives nothing; a right length whose digits cannot be read gives black.
    static std::optional<Colour> fromHex(QStringView text);

    // "#RRGGBB" in upper case; alpha is never written. Components are clamped to 0...1 before
    // rounding; a component that is not a finite number gives nothing.
    std::optional<QString> toHex() const;

    QColor toQColor() const;
    static Colour fromQColor(const QColor &color);

    friend bool operator==(const Colour &, const Colour &) = default;
};
