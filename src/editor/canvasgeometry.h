#pragma once

#include "model/componenttype.h"
#include "model/geometry.h"
#include "model/projectsettings.h"

#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QUrl>

#include <cmath>
#include <optional>

// The arithmetic of the design canvas, in screen units: snapping to the grid, the sizes of a
// resize, where a dropped component lands and which grid dots a region holds.
namespace CanvasGeometry {

// No resize makes a side shorter than this.
constexpr double minimumSide = 10;

// The grid's spacing as a number, or nothing below 1: such a grid draws no dots and snaps
// nothing (a spacing of 0 would divide by zero, a negative one would flip every position).
std::optional<double> gridSpacing(qint64 gridSize);
// The spacing to snap to, or nothing when the project does not snap.
std::optional<double> snapSpacing(const ProjectSettings &settings);

// The nearest multiple of `spacing`; halves go away from zero, so 30 snaps to 40 and -10 to -20
// on a grid of 20.
double snapped(double value, double spacing);
Point snappedCorner(Point corner, const ProjectSettings &settings);

// The size shown while the bottom-right handle is dragged by `translation`: never below the
// minimum, never beyond `limit` (the screen's resolution).
Size resizePreview(Size initial, QPointF translation, Size limit);
// The size reported when the drag ends: snapped to the grid but not below the minimum, then
// limited, so that a side meeting the limit may be off the grid.
Size finalSize(Size preview, const ProjectSettings &settings, Size limit);

// Video for the usual movie extensions of the URL's path, whatever their case; Image for any
// other extension or none. Web addresses count by their path too.
ComponentType kindForDroppedUrl(const QUrl &url);
// The top-left corner that centres a new component of `type` on `location`, snapped when the
// project snaps. Never clamped to the screen.
Point dropCorner(ComponentType type, QPointF location, const ProjectSettings &settings);

// The counts k with k * spacing inside [from, to] and inside [0, limit]; first > last when
// there are none.
struct IndexRange
{
    qint64 first = 0;
    qint64 last = -1;

    qint64 count() const { return last >= first ? last - first + 1 : 0; }
};
IndexRange gridIndices(double spacing, double limit, double from, double to);

// The height a document window adds to its page's: the toolbar and the title bar.
constexpr int windowHeightAddedToPage = 60 + 30;

// The size of a document window that shows the whole of a `width` × `height` page at 100 %,
// within what a window can be (nothing below 1, nothing beyond the widget limit).
QSize windowSizeForPage(qint64 width, qint64 height);
// Where a window whose content is to be `wanted` goes on a screen whose free area is
// `available`: its content cut so that it fits there with its `frame`, and moved from
// `topLeft` (the content's corner) just far enough to lie wholly inside.
QRect placeWindow(QSize wanted, QPoint topLeft, QMargins frame, QRect available);

inline bool isFinite(Point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}
inline bool isFinite(Size s)
{
    return std::isfinite(s.width) && std::isfinite(s.height);
}

} // namespace CanvasGeometry
