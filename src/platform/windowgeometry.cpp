/*
 * Reads and writes the palette windows' frames in UserDefaults under flat keys built from the
 * window's identifier, and works out where a window may go on the given screens. Stored numbers
 * pass through storedCoordinate or storedLength, which turn anything unusable into nothing stored.
 * restore places the stored origin with originOnScreen before sized applies the identifier's size
 * rules, and save writes the same keys back. Every placement goes through keptInside.
 */
#include "platform/windowgeometry.h"

#include "platform/userdefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace WindowGeometry {

namespace {

// Far beyond any screen arrangement, and small enough that sums of coordinates and sizes stay
// well inside an int.
constexpr double coordinateLimit = 1'000'000;

QString originXKey(const QString &windowId)
{
    return windowId + QStringLiteral(".origin.x");
}

QString originYKey(const QString &windowId)
{
    return windowId + QStringLiteral(".origin.y");
}

const QString libraryWidthKey = QStringLiteral("componentLibrary.width");
const QString libraryHeightKey = QStringLiteral("componentLibrary.height");

// The inspector's height is kept per context, e.g. "inspector.height.noProject" when restore is
// given no context.
QString inspectorHeightKey(const QString &context)
{
    return QStringLiteral("inspector.height.") + context;
}

// A stored coordinate, checked before it becomes an int.
std::optional<int> storedCoordinate(const UserDefaults &defaults, const QString &key)
{
    if (!defaults.contains(key))
        return std::nullopt;
    // The NaN default makes an unconvertible value fail the finite check, so text, NaN, infinities
    // and values past ±1,000,000 all give nothing; lround rounds halves away from zero, e.g. 2.5
    // gives 3 and -2.5 gives -3.
    const double value = defaults.number(key, std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(value) || std::abs(value) > coordinateLimit)
        return std::nullopt;
    return int(std::lround(value));
}

// A stored length; anything unusable reads as 0, which callers take as "nothing stored".
int storedLength(const UserDefaults &defaults, const QString &key)
{
    const double value = defaults.number(key, 0);
    // Zero, negatives and values past the limit give 0, e.g. a stored -50 or 2e6, so restore falls
    // back to its default size.
    if (!std::isfinite(value) || value <= 0 || value > coordinateLimit)
        return 0;
    return int(std::lround(value));
}

// Pulls the span [start, start + length) inside [low, low + extent): first so that its end fits,
// then so that its start does, which wins when the span is longer than the area.
int keptInside(int start, int length, int low, int extent)
{
    // Example: start 1800, length 400, area 0 to 1920: min(1800, 1520) gives 1520. With length
    // 2000, min gives -80 and max lifts it to 0, so the start edge shows and the end overflows.
    return std::max(std::min(start, low + extent - length), low);
}

QPoint keptInside(QPoint origin, QSize frameSize, const QRect &area)
{
    return {keptInside(origin.x(), frameSize.width(), area.x(), area.width()),
            keptInside(origin.y(), frameSize.height(), area.y(), area.height())};
}

std::optional<QRect> screenHolding(QPoint point, const Screens &screens)
{
    // Where areas overlap, the first in the platform's order wins; with no screens at all, main is
    // empty too and callers leave the origin alone.
    for (const QRect &area : screens.available)
        if (area.contains(point))
            return area;
    return screens.main;
}

QPoint centreOf(QPoint origin, QSize frameSize)
{
    return origin + QPoint(frameSize.width() / 2, frameSize.height() / 2);
}

} // namespace

std::optional<QPoint> storedOrigin(const UserDefaults &defaults, const QString &windowId)
{
    const std::optional<int> x = storedCoordinate(defaults, originXKey(windowId));
    const std::optional<int> y = storedCoordinate(defaults, originYKey(windowId));
    if (!x || !y)
        return std::nullopt;
    return QPoint(*x, *y);
}

QPoint originOnScreen(QPoint origin, QSize frameSize, const Screens &screens)
{
    const std::optional<QRect> area = screenHolding(centreOf(origin, frameSize), screens);
    return area ? keptInside(origin, frameSize, *area) : origin;
}

QPoint centredOnMainScreen(QSize frameSize, const Screens &screens)
{
    if (!screens.main)
        return {};
    const QRect &area = *screens.main;
    // Example: area 0,0 1920×1080 and frame 400×300 give (760, 390); a frame 2000 wide gives -40,
    // which keptInside turns into 0.
    const QPoint centred(area.x() + (area.width() - frameSize.width()) / 2,
                         area.y() + (area.height() - frameSize.height()) / 2);
    return keptInside(centred, frameSize, area);
}

std::optional<QRect> screenOf(const Frame &frame, const Screens &screens)
{
    return screenHolding(centreOf(frame.origin, frame.frameSize()), screens);
}

Frame sized(const Frame &frame, QSize wanted, QSize minimum, const Screens &screens)
{
    // The screen is chosen by the centre of the frame at its current size, before the resize.
    const std::optional<QRect> area = screenOf(frame, screens);
    const int verticalMargins = frame.margins.top() + frame.margins.bottom();
    QSize size(std::max(minimum.width(), wanted.width()),
               std::max(minimum.height(), wanted.height()));
    // The cap comes after the minimum, so on a screen shorter than the minimum plus the margins
    // the cap wins; the width is never capped.
    if (area)
        size.setHeight(std::min(size.height(), area->height() - verticalMargins));

    Frame result{frame.origin, size, frame.margins};
    if (area)
        result.origin = keptInside(frame.origin, result.frameSize(), *area);
    return result;
}

Restored restore(const QString &windowId, const Frame &current, const Screens &screens,
                 const UserDefaults &defaults,
                 const std::optional<InspectorContext> &inspectorContext, bool placeOrigin)
{
    std::optional<QSize> wanted;
    std::optional<QSize> minimum;
    if (windowId == componentLibraryId) {
        const int width = storedLength(defaults, libraryWidthKey);
        const int height = storedLength(defaults, libraryHeightKey);
        // Each axis falls back on its own, e.g. a stored width of 300 and no height give 300×698.
        wanted = QSize(width > 0 ? width : componentLibraryDefault.width(),
                       height > 0 ? height : componentLibraryDefault.height());
        minimum = componentLibraryMinimum;
    } else if (windowId == inspectorId) {
        const QString context =
            inspectorContext ? inspectorContext->name : QStringLiteral("noProject");
        const int stored = storedLength(defaults, inspectorHeightKey(context));
        const int fallback = inspectorContext && inspectorContext->preferredHeight
                                 ? *inspectorContext->preferredHeight
                                 : inspectorFallbackHeight;
        // Only the height is restored; the width stays the current one, raised to at least 320.
        wanted = QSize(std::max(current.size.width(), inspectorMinimum.width()),
                       stored > 0 ? stored : fallback);
        minimum = inspectorMinimum;
    }

    Restored restored{current, minimum};
    // The origin is kept on screen for the size the window is about to take, not the one the
    // platform gave it: otherwise a kept frame would come back shifted.
    if (placeOrigin)
        if (const std::optional<QPoint> origin = storedOrigin(defaults, windowId)) {
            // wanted and minimum are set together, so this is the size sized will start from,
            // which keeps the placed origin from shifting afterwards.
            const QSize size = wanted ? wanted->expandedTo(*minimum) : current.size;
            restored.frame.origin = originOnScreen(*origin, size.grownBy(current.margins), screens);
        }
    // Other identifiers keep their current size and get no minimum.
    if (wanted)
        restored.frame = sized(restored.frame, *wanted, *minimum, screens);
    return restored;
}

StartLayout startLayout(const QRect &area, const StartSizes &sizes)
{
    // Negative chrome counts as 0; bottom is one past the area's last row.
    const int top = area.top() + std::max(sizes.documentChrome, 0);
    const int bottom = area.top() + area.height();
    // A palette taller than the room below the strip is cut rather than moved up over it.
    const auto below = [&](int x, QSize size) {
        // A height never drops below 1, so a strip reaching past the area still gives a valid
        // rectangle.
        return QRect(x, top, size.width(), std::max(std::min(size.height(), bottom - top), 1));
    };
    StartLayout layout;
    layout.library = below(area.left(), sizes.library);
    layout.screens = below(area.left() + sizes.library.width(), sizes.screens);
    layout.inspector = below(area.left() + area.width() - sizes.inspector.width(), sizes.inspector);
    const int left = layout.screens.left() + layout.screens.width();
    // Example: area 1920 wide at x 0, library 202, screens 250 and inspector 320 wide: left is 452
    // and the inspector starts at 1600, leaving 1148.
    layout.documentBeside = layout.inspector.left() - left >= sizes.documentMinimum.width();
    // The document window starts at the area's top, since the strip below it is its own chrome.
    layout.document = layout.documentBeside ? QPoint(left, area.top()) : area.topLeft();
    return layout;
}

void save(UserDefaults &defaults, const QString &windowId, const Frame &frame,
          const std::optional<QString> &inspectorContext, bool withOrigin)
{
    if (withOrigin) {
        defaults.setValue(originXKey(windowId), frame.origin.x());
        defaults.setValue(originYKey(windowId), frame.origin.y());
    }
    if (windowId == componentLibraryId) {
        defaults.setValue(libraryWidthKey, frame.size.width());
        defaults.setValue(libraryHeightKey, frame.size.height());
    } else if (windowId == inspectorId && inspectorContext) {
        defaults.setValue(inspectorHeightKey(*inspectorContext), frame.size.height());
    }
}

} // namespace WindowGeometry
