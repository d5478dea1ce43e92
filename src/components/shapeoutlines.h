#pragma once

#include <QPainterPath>
#include <QRectF>

// Outlines of the figures a Shape component draws, for a rectangle in item coordinates (y grows
// downwards). Each is one closed subpath.

// A star polygon of 2 × points vertices around the rectangle's centre, alternating between the
// outer radius (half the shorter side) and the inner one (outer × innerRadius). The first tip
// points right and the vertices go clockwise on screen. No points, or fewer, give an empty path;
// more than DrawingLimits::maxStarPoints draw that many.
struct StarShape
{
    qint64 points = 5;
    double innerRadius = 0.4;

    QPainterPath path(const QRectF &rect) const;
};

// Apex at the top centre, base along the bottom edge.
struct Triangle
{
    QPainterPath path(const QRectF &rect) const;
};

// The four edge midpoints, clockwise from the top.
struct Diamond
{
    QPainterPath path(const QRectF &rect) const;
};
