/*
 * Implements the canvas arithmetic declared in the header, with every snap built on the spacing
 * that `snapSpacing` reads from the project settings. `snappedCorner` and `finalSize` snap only
 * when that spacing exists, while `resizePreview` never snaps and only clamps the live drag.
 * `gridIndices` turns a visible span into whole counts k whose dots at k × spacing lie inside it.
 * It corrects the division's ends by multiplying back, as the painter does. `windowSizeForPage`
 * and `placeWindow` keep a document window within Qt's widget limits and the screen's free area.
 */
#include "editor/canvasgeometry.h"

#include "editor/componentdefaults.h"

#include <algorithm>
#include <array>

namespace {

// Counts are computed in doubles and kept well inside the range of qint64.
constexpr double countLimit = 1e15;
// The largest side Qt gives a widget.
constexpr qint64 widgetSizeLimit = (1 << 24) - 1;

// Clamping to ±1e15 before the conversion turns a huge or infinite quotient into a count that a
// qint64 holds.
qint64 toCount(double value)
{
    return qint64(std::clamp(value, -countLimit, countLimit));
}

// The minimum is applied after snapping, so a short side can end off the grid: 4 on a grid of 20
// snaps to 0 and becomes 10.
double snappedSide(double side, double spacing)
{
    return std::max(CanvasGeometry::snapped(side, spacing), CanvasGeometry::minimumSide);
}

} // namespace

std::optional<double> CanvasGeometry::gridSpacing(qint64 gridSize)
{
    // A size of 0 or below gives no spacing, so callers neither divide by it nor draw dots.
    if (gridSize < 1)
        return std::nullopt;
    return double(gridSize);
}

std::optional<double> CanvasGeometry::snapSpacing(const ProjectSettings &settings)
{
    // Both conditions must hold: snapping switched on and a grid size of at least 1.
    if (!settings.snapToGrid)
        return std::nullopt;
    return gridSpacing(settings.gridSize);
}

double CanvasGeometry::snapped(double value, double spacing)
{
    // std::round on doubles: qRound would go through int and overflow far from the origin.
    return std::round(value / spacing) * spacing;
}

Point CanvasGeometry::snappedCorner(Point corner, const ProjectSettings &settings)
{
    // Each coordinate snaps on its own; without snapping the corner comes back unchanged.
    const auto spacing = snapSpacing(settings);
    if (!spacing)
        return corner;
    return {snapped(corner.x, *spacing), snapped(corner.y, *spacing)};
}

Size CanvasGeometry::resizePreview(Size initial, QPointF translation, Size limit)
{
    // The minimum is applied first and the limit last, so a limit below 10 wins. For example,
    // 150×150 dragged by (-200, 30) under 1920×1080 gives 10×180.
    const double width = std::max(initial.width + translation.x(), minimumSide);
    const double height = std::max(initial.height + translation.y(), minimumSide);
    return {std::min(width, limit.width), std::min(height, limit.height)};
}

Size CanvasGeometry::finalSize(Size preview, const ProjectSettings &settings, Size limit)
{
    Size size = preview;
    // With a grid of 20, a preview of 187×10 becomes 180×20: 9.35 rounds to 9 and 0.5 rounds away
    // from zero to 1. The limit then leaves it as it is.
    if (const auto spacing = snapSpacing(settings))
        size = {snappedSide(size.width, *spacing), snappedSide(size.height, *spacing)};
    return {std::min(size.width, limit.width), std::min(size.height, limit.height)};
}

ComponentType CanvasGeometry::kindForDroppedUrl(const QUrl &url)
{
    static const std::array<QStringView, 9> videoExtensions{u"mp4", u"mov",  u"avi", u"mkv", u"wmv",
                                                            u"flv", u"webm", u"m4v", u"3gp"};
    // `path()` leaves out any query, and skipping empty sections ignores a trailing slash, so
    // "/clips/a.mov/" still yields "a.mov".
    const QString name = url.path().section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    // A name without a dot gives -1 and one such as ".mp4" gives 0; both fall to Image.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts a hidden file's name, not an extension.
    if (dot <= 0)
        return ComponentType::image;
    const QString extension = name.mid(dot + 1).toLower();
    const bool isVideo = std::find(videoExtensions.begin(), videoExtensions.end(), extension) !=
                         videoExtensions.end();
    return isVideo ? ComponentType::video : ComponentType::image;
}

Point CanvasGeometry::dropCorner(ComponentType type, QPointF location,
                                 const ProjectSettings &settings)
{
    const Size size = ComponentDefaults::size(type);
    // An Image (150×150) dropped at (400, 300) gets the corner (325, 225). On a grid of 20 that
    // snaps to (320, 220).
    const Point corner{location.x() - size.width / 2, location.y() - size.height / 2};
    return snappedCorner(corner, settings);
}

CanvasGeometry::IndexRange CanvasGeometry::gridIndices(double spacing, double limit, double from,
                                                       double to)
{
    // The span is cut to the page, [0, limit], before counting. An empty result comes back for a
    // spacing below 1, infinite or NaN, for a span that is empty or NaN, or for a start too far
    // out to count.
    const double low = std::max(from, 0.0);
    const double high = std::min(to, limit);
    if (!(spacing >= 1) || !std::isfinite(spacing) || !(high >= low) || low / spacing > countLimit)
        return {};
    // For example, spacing 20, limit 1000 and a span of -1 to 101 gives low 0 and high 101. That
    // is counts 0 to 5, six dots from 0 to 100, and none of the loops below changes it.
    IndexRange range{toCount(std::ceil(low / spacing)), toCount(std::floor(high / spacing))};
    // The division may land one off where a dot lies exactly on an end; the dots themselves are
    // placed at count × spacing, so the ends are checked the same way.
    while (range.first > 0 && double(range.first - 1) * spacing >= low)
        --range.first;
    // This raises `first` until its dot is at or after `low`.
    while (double(range.first) * spacing < low)
        ++range.first;
    // This lowers `last` while its dot lies beyond `high`, stopping once the range is empty.
    while (range.last >= range.first && double(range.last) * spacing > high)
        --range.last;
    // This extends `last` while the next dot still fits. The cap at the count limit bounds the
    // loop.
    while (double(range.last + 1) * spacing <= high && range.last < toCount(countLimit))
        ++range.last;
    return range;
}

QSize CanvasGeometry::windowSizeForPage(qint64 width, qint64 height)
{
    const auto bounded = [](qint64 value) {
        return int(std::clamp<qint64>(value, 1, widgetSizeLimit));
    };
    // Clamping the height before adding the toolbar and title bar keeps the sum in range, and
    // stops a negative height from eating into them. For example, a 0 × 1080 page gives a 1 × 1170
    // window.
    const qint64 pageHeight = std::clamp<qint64>(height, 0, widgetSizeLimit);
    return {bounded(width), bounded(pageHeight + windowHeightAddedToPage)};
}

QRect CanvasGeometry::placeWindow(QSize wanted, QPoint topLeft, QMargins frame, QRect available)
{
    // `room` is the free area less the frame, so the content rectangle is what must fit.
    const QRect room = available.marginsRemoved(frame);
    // The size is cut to the room and then kept at least 1×1, even when the frame leaves no room.
    const QSize size = wanted.boundedTo(room.size()).expandedTo(QSize(1, 1));
    const auto inside = [](int value, int low, int high) {
        return std::max(low, std::min(value, high));
    };
    // The largest left edge is where the content ends at the room's right. For example, 800 wide
    // in a room from 0 to 1920 moves a left edge of 1500 to 1120. When the room is too small,
    // `low` wins.
    const int x = inside(topLeft.x(), room.left(), room.left() + room.width() - size.width());
    const int y = inside(topLeft.y(), room.top(), room.top() + room.height() - size.height());
    return {QPoint(x, y), size};
}
