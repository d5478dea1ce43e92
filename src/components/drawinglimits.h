#pragma once

#include <algorithm>
#include <cmath>

// Bounds on what property values may ask of the drawing code, so that any text in a document
// draws in bounded time and memory. Negative lengths draw as 0.
namespace DrawingLimits {

constexpr double maxFontSize = 2000;
constexpr double maxLineWidth = 1000;
constexpr double maxRadius = 100000;
constexpr double maxFrameSide = 100000;
constexpr long long maxStarPoints = 1000;
// Largest copy of a picture, in pixels, kept to draw it enlarged; beyond this it is drawn
// through the painter's transform.
constexpr double maxEnlargedCopyPixels = 1024.0 * 1024.0;

inline double clamp(double value, double maximum)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, maximum) : 0.0;
}

inline double fontSize(double size)
{
    return clamp(size, maxFontSize);
}

inline double lineWidth(double width)
{
    return clamp(width, maxLineWidth);
}

inline double radius(double radius)
{
    return clamp(radius, maxRadius);
}

inline double frameSide(double side)
{
    return clamp(side, maxFrameSide);
}

} // namespace DrawingLimits
