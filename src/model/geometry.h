#pragma once

#include <QHashFunctions>
#include <QPointF>
#include <QSizeF>

// Points and sizes of the model compare exactly (QPointF and QSizeF compare fuzzily, which would
// hide real edits from the change test), and a not-a-number never equals itself.
struct Point
{
    double x = 0;
    double y = 0;

    QPointF toQPointF() const { return {x, y}; }
    friend bool operator==(const Point &a, const Point &b) { return a.x == b.x && a.y == b.y; }
};

struct Size
{
    double width = 0;
    double height = 0;

    QSizeF toQSizeF() const { return {width, height}; }
    friend bool operator==(const Size &a, const Size &b)
    {
        return a.width == b.width && a.height == b.height;
    }
};

inline size_t qHash(const Point &p, size_t seed = 0)
{
    return qHashMulti(seed, p.x, p.y);
}

inline size_t qHash(const Size &s, size_t seed = 0)
{
    return qHashMulti(seed, s.width, s.height);
}
