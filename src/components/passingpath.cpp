#include "components/passingpath.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A copy of `path` that shares nothing with it, so that what a painter keeps beside the copy
// goes with it.
QPainterPath unshared(const QPainterPath &path)
{
    QPainterPath copy = path;
    if (!copy.isEmpty()) {
        // Setting an element, even to where it stands, gives the copy elements of its own.
        const QPainterPath::Element first = copy.elementAt(0);
        copy.setElementPositionAt(0, first.x, first.y);
    }
    return copy;
}

} // namespace

namespace PassingPath {

void fill(QPainter *painter, const QPainterPath &path, const QBrush &brush)
{
    painter->fillPath(unshared(path), brush);
}

void stroke(QPainter *painter, const QPainterPath &path, const QPen &pen)
{
    painter->strokePath(unshared(path), pen);
}

void clip(QPainter *painter, const QPainterPath &path, Qt::ClipOperation operation)
{
    painter->setClipPath(unshared(path), operation);
}

} // namespace PassingPath
