#pragma once

#include "model/colour.h"

#include <QColor>
#include <QFont>
#include <QString>

// The platform look that component views share: standard colours, text styles and fonts.
// Sizes are in scene units (the screen's resolution units), never in device points.
namespace PlatformStyle {

inline const QColor blue{0x00, 0x7A, 0xFF};
inline const QColor grey{0x8E, 0x8E, 0x93};
inline const QColor yellow{0xFF, 0xCC, 0x00};
inline const QColor orange{0xFF, 0x95, 0x00};
inline const QColor red{0xFF, 0x3B, 0x30};
// The system's plain gray: the background renderer's fallback gradient and placeholder.
inline const QColor gray{0x80, 0x80, 0x80};
inline const QColor green{0x34, 0xC7, 0x59};
inline const QColor mint{0x00, 0xC7, 0xBE};
inline const QColor cyan{0x32, 0xAD, 0xE6};
inline const QColor purple{0xAF, 0x52, 0xDE};
inline const QColor pink{0xFF, 0x2D, 0x55};
inline const QColor brown{0xA2, 0x84, 0x5E};

// The standard colours by name, for state that must tell a named colour from a colour value with
// the same components.
enum class StandardColour
{
    white,
    black,
    gray,
    red,
    orange,
    yellow,
    green,
    mint,
    cyan,
    blue,
    purple,
    pink,
    brown
};
QColor standardColour(StandardColour colour);

// Text of the normal appearance, and its dimmed form for secondary text.
QColor primary();
QColor secondary();
// Secondary text of the appearance whose text stands out on `background`, whatever the
// application's own appearance: light on a dark colour, dark on a light one.
QColor secondaryOn(const QColor &background);
QColor withAlpha(const QColor &colour, double alpha);

// Sizes of the platform's text styles.
enum class TextStyle
{
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    callout,
    subheadline,
    caption,
    caption2
};
double textStyleSize(TextStyle style);

// The platform's default spacing between neighbouring items and around content.
constexpr double defaultSpacing = 8;

// A font whose em is `size` scene units, whatever the device's resolution.
QFont font(const QString &family, double size, QFont::Weight weight = QFont::Normal,
           bool italic = false);
// The system font at `size` scene units.
QFont systemFont(double size, QFont::Weight weight = QFont::Normal, bool italic = false);
QFont textStyleFont(TextStyle style, bool italic = false);
// `base` resized to a text style relative to the body size, for widgets that follow the user's
// font settings rather than scene units.
QFont widgetFont(const QFont &base, TextStyle style, QFont::Weight weight);

inline QColor toQColor(const Colour &colour)
{
    return colour.toQColor();
}

} // namespace PlatformStyle

#include <QPainterPath>
#include <QRectF>

namespace PlatformStyle {

// A rectangle with rounded corners, the radius limited to half the shorter side (so a capsule's
// ends stay round, where Qt would limit each axis on its own and make them elliptical).
QPainterPath roundedRect(const QRectF &rect, double radius);

} // namespace PlatformStyle
