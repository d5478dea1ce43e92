// The canvas's arithmetic where the view tests cannot reach it easily: far from the origin, odd
// URLs and the ends of the grid.
#include "common/modeltestsupport.h"

#include "editor/canvasgeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace CanvasGeometry;

TEST(CanvasGeometry, SnapsToTheNearestMultipleHalvesAwayFromZeroEvenFarOut)
{
    // Pairs are (value, expected) on a grid of 20. 29 goes down to 20, while 30 and 31 go up to
    // 40. A value of -10 is exactly half a step and goes away from zero to -20, but -9.99 lies
    // nearer 0.
    const std::pair<double, double> cases[] = {
        {29, 20},
        {30, 40},
        {31, 40},
        {-10, -20},
        {-9.99, 0},
        {0, 0},
        // Beyond the range of int, where a rounding through int would overflow.
        {3e9 + 10, 3e9 + 20},
        {-3e12 - 30, -3e12 - 40}};
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(snapped(value, 20), expected) << value;
}

TEST(CanvasGeometry, FinalSizesSnapThenKeepTheMinimumThenTheLimit)
{
    const Size limit{1366, 768};
    struct Case
    {
        double side;
        qint64 grid;
        double expected;
    };
    // Each case snaps the side, then raises it to at least 10, then caps it at the 1366 limit. 20
    // on a grid of 50 snaps to 0 and is lifted to 10. 1366 on a grid of 10 snaps to 1370 and is
    // cut to 1366, while on 20 it snaps to 1360 and stays. Only the width is checked, since the
    // height of the largest sides would also meet the 768 limit.
    for (const auto &c : {Case{10, 20, 20}, Case{14, 20, 20}, Case{25, 20, 20}, Case{30, 20, 40},
                          Case{20, 50, 10}, Case{1366, 10, 1366}, Case{1366, 20, 1360}}) {
        const Size size = finalSize(
            {c.side, c.side},
            [&] {
                ProjectSettings settings;
                settings.snapToGrid = true;
                settings.gridSize = c.grid;
                return settings;
            }(),
            limit);
        EXPECT_EQ(size.width, c.expected) << c.side << " on " << c.grid;
    }
}

TEST(CanvasGeometry, KindOfADroppedUrlGoesByTheLastExtensionOfItsPath)
{
    // Only the last extension of the last path segment counts, in any letter case. A trailing
    // slash is ignored and the query and fragment are not read. A name that is only ".mp4", a path
    // with no file name, or an unknown extension all give image.
    const std::pair<const char *, ComponentType> cases[] = {
        {"file:///a/b.WEBM", ComponentType::video},
        {"file:///a/b.3gp", ComponentType::video},
        {"file:///a/archive.mp4.zip", ComponentType::image},
        {"file:///a/film.mkv/", ComponentType::video},
        {"file:///a.mov/readme", ComponentType::image},
        {"file:///a/.mp4", ComponentType::image},
        {"https://example.org/v/clip.m4v?start=10#t", ComponentType::video},
        {"https://example.org/", ComponentType::image},
        {"file:///a/scan.tif", ComponentType::image},
    };
    for (const auto &[url, kind] : cases)
        EXPECT_EQ(kindForDroppedUrl(QUrl(url)), kind) << url;
}

TEST(CanvasGeometry, GridIndicesIncludeDotsExactlyOnTheEnds)
{
    // Returns the first grid index and the number of dots between from and to, both clamped to 0
    // and the limit.
    const auto range = [](double spacing, double limit, double from, double to) {
        const IndexRange r = gridIndices(spacing, limit, from, to);
        return std::pair{r.first, r.count()};
    };
    // From 0 to 1280 in steps of 20 there are indices 0 to 64, which makes 65 dots with both ends
    // included.
    EXPECT_EQ(range(20, 1280, 0, 1280), (std::pair<qint64, qint64>{0, 65}));
    // The range is cut to 0 to 1024, whose last dot is 1020 at index 51, so there are 52 dots.
    EXPECT_EQ(range(20, 1024, -1, 2000), (std::pair<qint64, qint64>{0, 52}));
    EXPECT_EQ(range(20, 1024, 40, 80), (std::pair<qint64, qint64>{2, 3}));
    // Only 60 lies between 40.5 and 79.5, giving index 3 and a count of 1.
    EXPECT_EQ(range(20, 1024, 40.5, 79.5), (std::pair<qint64, qint64>{3, 1}));
    // Extreme values, a spacing of 0.5, and a range wholly past the limit each give no dots at
    // all.
    EXPECT_EQ(range(7, 1e300, 1e300, 1e300).second, 0);
    EXPECT_EQ(range(0.5, 100, 0, 100).second, 0);
    EXPECT_EQ(range(20, 100, 200, 300).second, 0);
}

} // namespace

// The window that shows a page whole at 100 %, cut to and placed inside the free area of its
// screen (here 1920 × 1050 below a 30-point panel, with a 30-point title bar).
TEST(CanvasGeometryWindow, ShowsTheWholePageInsideTheScreen)
{
    // The window is 90 points taller than the page: 768 plus 90 makes 858.
    EXPECT_EQ(CanvasGeometry::windowSizeForPage(1024, 768), QSize(1024, 858));
    EXPECT_EQ(CanvasGeometry::windowSizeForPage(1920, 1080), QSize(1920, 1170));
    EXPECT_EQ(CanvasGeometry::windowSizeForPage(1, 1), QSize(1, 91));
    // The width is raised to 1 and the height to 0 before the 90 is added.
    EXPECT_EQ(CanvasGeometry::windowSizeForPage(0, -5), QSize(1, 90));
    EXPECT_EQ(CanvasGeometry::windowSizeForPage(20000, 20000), QSize(20000, 20090));
    // Both sides are capped at (1 << 24) - 1, Qt's largest widget size, however large the page.
    EXPECT_EQ(CanvasGeometry::windowSizeForPage(qint64(1) << 40, qint64(1) << 40),
              QSize((1 << 24) - 1, (1 << 24) - 1));

    // The topLeft argument and the expected rectangles are the client area, which must stay at
    // least 30 points below the available top (so y is at least 60) and end by the available
    // bottom of 1080.
    const QRect available(0, 30, 1920, 1050);
    const QMargins titleBar(0, 30, 0, 0);
    struct Case
    {
        const char *name;
        QSize wanted;
        QPoint topLeft;
        QRect expected;
    };
    // Off the bottom right, x becomes 1920 - 1024 = 896 and y becomes 1080 - 858 = 222. A window
    // taller than the screen is cut to 1050 - 30 = 1020 and placed at y 60.
    const Case cases[] = {
        {"fits where asked", {1024, 858}, {100, 100}, {100, 100, 1024, 858}},
        {"off the right and bottom", {1024, 858}, {1500, 900}, {896, 222, 1024, 858}},
        {"above and left", {1024, 858}, {-400, -50}, {0, 60, 1024, 858}},
        {"taller than the screen", {1920, 1170}, {50, 50}, {0, 60, 1920, 1020}},
        {"larger both ways", {20000, 20090}, {0, 0}, {0, 60, 1920, 1020}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CanvasGeometry::placeWindow(c.wanted, c.topLeft, titleBar, available), c.expected)
            << c.name;
}
