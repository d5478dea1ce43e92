/*
 * Computes and draws the launch animation as pure functions of elapsed time. frameAt turns seconds
 * into scales and opacities through one shared ease-out curve. Metrics::forSize sizes the ring and
 * its stroke from the overlay. paint draws the ring and then the logo about the area's centre,
 * each in its own saved painter state.
 */
#include "app/launchanimation.h"

#include "app/applicationicon.h"

#include <QPainter>

#include <algorithm>

namespace LaunchAnimation {

namespace {

constexpr double ringSeconds = 1.1;
constexpr double logoSeconds = 0.55;
constexpr double logoFadeStart = 0.5;
constexpr double logoSide = 200;
constexpr double ringStrokeOpacity = 0.65;

// Maps time into the phase's own 0..1 range before easing. For example, 0.775 s with start 0.5 and
// length 0.55 gives 0.5, which eases to more than half.
double progress(double seconds, double start, double length)
{
    return easeOut().valueForProgress(std::clamp((seconds - start) / length, 0.0, 1.0));
}

} // namespace

Metrics Metrics::forSize(QSizeF size)
{
    // A negative side is clamped to 0, so the minimums apply. For example, 1920×1080 gives s =
    // 1080, a ring of 259.2 and a stroke of 4.86.
    const double s = std::max(0.0, std::min(size.width(), size.height()));
    return {std::max(140.0, 0.24 * s), std::max(3.0, 0.0045 * s), 3.6};
}

QColor brandColour()
{
    return QColor(28, 96, 199);
}

const QEasingCurve &easeOut()
{
    // Built once on first use and then shared by every frame.
    static const QEasingCurve curve = [] {
        QEasingCurve made(QEasingCurve::BezierSpline);
        made.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        return made;
    }();
    return curve;
}

Frame frameAt(double seconds)
{
    const double ring = progress(seconds, 0, ringSeconds);
    const double grow = progress(seconds, 0, logoSeconds);
    const double fade = progress(seconds, logoFadeStart, logoSeconds);
    Frame frame;
    // As ring progress goes from 0 to 1, the ring's scale goes from 0.1 to 3.6 and its opacity
    // from 0.85 to 0.
    frame.ringScale = 0.1 + (3.6 - 0.1) * ring;
    frame.ringOpacity = 0.85 * (1 - ring);
    frame.logoScale = 0.001 + (1 - 0.001) * grow;
    // The fade starts while the logo is still coming in; the two changes add up, as when a
    // running animation is retargeted.
    frame.logoOpacity = std::clamp(grow - fade, 0.0, 1.0);
    // At 0.55 s, grow is 1 and fade is the eased 0.05/0.55, so opacity is just under 1. From 1.05
    // s on, both are 1 and the logo is gone.
    return frame;
}

void paint(QPainter &painter, const QRectF &area, const Metrics &metrics, const Frame &frame)
{
    const QPointF centre = area.center();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // A layer at zero opacity is skipped entirely.
    if (frame.ringOpacity > 0) {
        painter.save();
        painter.translate(centre);
        // Scaling the painter scales the stroke with the ring, as it should.
        painter.scale(frame.ringScale, frame.ringScale);
        painter.setOpacity(frame.ringOpacity);
        QColor colour = brandColour();
        // The stroke's alpha multiplies with the layer opacity, so the ring starts at 0.65 × 0.85
        // of full colour.
        colour.setAlphaF(float(ringStrokeOpacity));
        QPen pen(colour, metrics.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double radius = metrics.ringDiameter / 2;
        painter.drawEllipse(QPointF(0, 0), radius, radius);
        painter.restore();
    }

    if (frame.logoOpacity > 0) {
        painter.save();
        painter.translate(centre);
        painter.scale(frame.logoScale, frame.logoScale);
        painter.setOpacity(frame.logoOpacity);
        // The logo is drawn in a fixed 200-unit square about the origin; only logoScale sets its
        // size on screen.
        ApplicationIcon::paint(painter, QRectF(-logoSide / 2, -logoSide / 2, logoSide, logoSide));
        painter.restore();
    }
    painter.restore();
}

} // namespace LaunchAnimation
