#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QRectF>
#include <QSizeF>

class QPainter;

// The launch animation's drawing: a brand-coloured ring that grows and fades from the centre of
// the screen while the logo grows in and fades out. Everything is a function of the time since
// the overlay came on screen, so any moment can be drawn on its own.
namespace LaunchAnimation {

constexpr int durationMs = 1300;

// Sizes for an overlay whose smaller side is s.
struct Metrics
{
    double ringDiameter = 140; // max(140, 0.24 s)
    double strokeWidth = 3;    // max(3, 0.0045 s)
    double expansionScale = 3.6;

    static Metrics forSize(QSizeF size);
    bool operator==(const Metrics &) const = default;
};

// The state of both layers at one moment; scales are about the centre.
struct Frame
{
    double ringScale = 0.1;
    double ringOpacity = 0.85;
    double logoScale = 0.001;
    double logoOpacity = 0;
};

// RGB 28, 96, 199.
QColor brandColour();
// Ease-out: the cubic Bézier (0,0)–(0.58,1)–(1,1).
const QEasingCurve &easeOut();

// The frame `seconds` after the overlay came on screen: the ring runs 1.1 s, the logo grows in
// over 0.55 s and fades out over 0.55 s from 0.5 s on.
Frame frameAt(double seconds);

// Draws `frame` centred in `area`; the area itself stays untouched (transparent).
void paint(QPainter &painter, const QRectF &area, const Metrics &metrics, const Frame &frame);

} // namespace LaunchAnimation
