/*
 * Builds the closed outlines of the star, triangle and diamond figures from a rectangle. Each path
 * method starts a fresh path, adds its vertices in order and closes it, so the three keep no state
 * and can be called in any order.
 */
#include "components/shapeoutlines.h"

#include "components/drawinglimits.h"

#include <cmath>

QPainterPath StarShape::path(const QRectF &rect) const
{
    QPainterPath outline;
    // The point count is capped at DrawingLimits::maxStarPoints, so the loop below makes at most
    // twice that many vertices; zero or negative counts return the empty path.
    const qint64 count = std::min(points, DrawingLimits::maxStarPoints);
    if (count <= 0)
        return outline;
    const double cx = rect.center().x();
    const double cy = rect.center().y();
    const double outer = (rect.height() < rect.width() ? rect.height() : rect.width()) * 0.5;
    // Any factor is taken, negative ones and ones above 1 included, but the inner vertices stay
    // within drawable coordinates.
    const double inner =
        std::clamp(outer * innerRadius, -DrawingLimits::maxRadius, DrawingLimits::maxRadius);
    constexpr double pi = 3.141592653589793;
    for (qint64 k = 0; k < 2 * count; ++k) {
        const double radius = k % 2 == 0 ? outer : inner;
        // Vertices are pi/count apart, and outer tips fall on even k. For 5 points, k=0 is an
        // outer tip at 0 (pointing right), k=1 is inner at 36° and k=2 is outer at 72°; growing
        // angles turn clockwise because y grows downwards.
        const double angle = double(k) * pi / double(count);
        const QPointF vertex(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
        if (k == 0)
            outline.moveTo(vertex);
        else
            outline.lineTo(vertex);
    }
    outline.closeSubpath();
    return outline;
}

QPainterPath Triangle::path(const QRectF &rect) const
{
    QPainterPath outline;
    outline.moveTo(rect.center().x(), rect.top());
    outline.lineTo(rect.left(), rect.bottom());
    outline.lineTo(rect.right(), rect.bottom());
    outline.closeSubpath();
    return outline;
}

QPainterPath Diamond::path(const QRectF &rect) const
{
    QPainterPath outline;
    outline.moveTo(rect.center().x(), rect.top());
    outline.lineTo(rect.right(), rect.center().y());
    outline.lineTo(rect.center().x(), rect.bottom());
    outline.lineTo(rect.left(), rect.center().y());
    outline.closeSubpath();
    return outline;
}
