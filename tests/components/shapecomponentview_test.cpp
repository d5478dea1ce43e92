/*
 * Tests the shape outlines (triangle, diamond, star) and how ShapeComponentView reads its
 * properties. The properties are which figure to draw, how many points a star has, the fill and
 * stroke colours and the stroke width. The tests also check the bounds the view reports, so that
 * painting never exceeds them. Outlines are checked vertex by vertex through the path's elements,
 * and painting through rendered images and their ink bounds.
 */
#include "componenttestsupport.h"

#include "components/platformstyle.h"
#include "components/shapecomponentview.h"
#include "components/shapeoutlines.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The outline's vertices, without the point that closing the subpath repeats.
std::vector<QPointF> vertices(const QPainterPath &path)
{
    std::vector<QPointF> result;
    // An empty path gives no vertices, so the figures for zero and negative points compare equal
    // to an empty list.
    if (path.isEmpty())
        return result;
    // Every path element is taken, curve control points included. A circle's vertex count
    // therefore means nothing, and the tests skip it.
    for (int i = 0; i < path.elementCount(); ++i)
        result.emplace_back(path.elementAt(i));
    // closeSubpath adds a line back to the start point, and that repeated point is dropped here.
    if (result.size() > 1 && result.back() == result.front())
        result.pop_back();
    return result;
}

void expectVertices(const QPainterPath &path, const std::vector<QPointF> &expected,
                    const char *name)
{
    const std::vector<QPointF> actual = vertices(path);
    // ASSERT_EQ returns from this helper on a size mismatch, so the loop never indexes past the
    // shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9) << name << " vertex " << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9) << name << " vertex " << i;
    }
}

ShapeComponentView shapeView(Size size, StringMap properties)
{
    return ShapeComponentView({.component = componentOf(ComponentType::shape, size, properties)});
}

} // namespace

TEST(ShapeOutlines, VerticesInOrder)
{
    const QRectF square(0, 0, 100, 100);
    // 50 · √0.5 ≈ 35.36 is the offset, on each axis, of a point at 45° on a circle of radius 50.
    const double s = std::sqrt(0.5) * 50;
    // Four points with an inner radius equal to the outer one: a regular octagon starting at
    // the right-hand end of the centre line and going clockwise on screen.
    const std::vector<QPointF> octagon{{100, 50}, {50 + s, 50 + s}, {50, 100}, {50 - s, 50 + s},
                                       {0, 50},   {50 - s, 50 - s}, {50, 0},   {50 + s, 50 - s}};
    const struct
    {
        const char *name;
        QPainterPath path;
        std::vector<QPointF> expected;
    } cases[] = {
        {"triangle", Triangle().path(square), {{50, 0}, {0, 100}, {100, 100}}},
        {"diamond", Diamond().path(square), {{50, 0}, {100, 50}, {50, 100}, {0, 50}}},
        {"octagon", StarShape{4, 1}.path(square), octagon},
        // One point: the tip and the inner point opposite it, on the centre line.
        {"one point", StarShape{1, 0.4}.path(QRectF(0, 0, 200, 100)), {{150, 50}, {80, 50}}},
        {"no points", StarShape{0, 0.4}.path(square), {}},
        {"negative points", StarShape{-3, 0.4}.path(square), {}},
        {"offset rectangle",
         Triangle().path(QRectF(10, 20, 30, 40)),
         {{25, 20}, {10, 60}, {40, 60}}},
    };
    for (const auto &c : cases)
        expectVertices(c.path, c.expected, c.name);
    EXPECT_TRUE((StarShape{0, 0.4}.path(square).isEmpty()));
}

TEST(ShapeOutlines, StarFollowsTheShorterSideAndCapsItsPoints)
{
    // Outer radius from the height of a wide frame; the default star has no tip straight up.
    const auto star = vertices(StarShape{5, 0.4}.path(QRectF(0, 0, 200, 100)));
    // Five points give ten vertices, alternating outer and inner, 36° apart.
    ASSERT_EQ(star.size(), 10u);
    EXPECT_EQ(star[0], QPointF(150, 50));
    // Index 5 is 180° from the first vertex and is an inner one, so it lies 0.4 · 50 = 20 left of
    // the centre, at 80.
    EXPECT_NEAR(star[5].x(), 80, 1e-9); // the inner notch pointing left
    // Screen y grows downward, so a clockwise turn puts the second vertex below the centre line.
    EXPECT_GT(star[1].y(), 50);         // the second vertex is below the centre line
    // Both a million points and the largest qint64 give 2000 vertices, so the point count is
    // capped at 1000.
    EXPECT_EQ(vertices(StarShape{1'000'000, 0.4}.path(QRectF(0, 0, 100, 100))).size(), 2000u);
    EXPECT_EQ(
        vertices(StarShape{std::numeric_limits<qint64>::max(), 0.4}.path(QRectF(0, 0, 100, 100)))
            .size(),
        2000u);
}

TEST(ShapeComponentView, ChoosesTheFigureByExactName)
{
    const struct
    {
        const char *shapeType;
        const char *points;
        QRectF bounds;
        size_t vertexCount;
    } cases[] = {
        {"square", "5", QRectF(0, 0, 200, 100), 4},
        {"rectangle", "5", QRectF(0, 0, 200, 100), 4},
        {"circle", "5", QRectF(50, 0, 100, 100), 0},
        {"triangle", "5", QRectF(0, 0, 200, 100), 3},
        {"diamond", "5", QRectF(0, 0, 200, 100), 4},
        {"star", "8", QRectF(), 16},
        // Anything else is the default star, whatever "points" says.
        {"Star", "8", QRectF(), 10},
        {"hexagon", "8", QRectF(), 10},
        {"", "8", QRectF(), 10},
    };
    for (const auto &c : cases) {
        const auto view = shapeView({200, 100}, {{"shapeType", c.shapeType}, {"points", c.points}});
        if (!c.bounds.isNull()) {
            EXPECT_EQ(view.outline().boundingRect(), c.bounds) << c.shapeType;
        }
        if (c.vertexCount > 0) {
            EXPECT_EQ(vertices(view.outline()).size(), c.vertexCount) << c.shapeType;
        }
        // QPainterPath defaults to odd-even fill. Winding fill keeps areas covered twice by an
        // outline filled.
        EXPECT_EQ(view.outline().fillRule(), Qt::WindingFill);
    }
}

TEST(ShapeComponentView, ReadsPointsAsIntegerText)
{
    const struct
    {
        const char *points;
        size_t vertexCount;
    } cases[] = {
        {"abc", 10}, {"", 10},    {" 6", 10},     {"6 ", 10},
        {"7.0", 10}, {"1e9", 10}, {"+6", 12},     {"-3", 0},
        {"0", 0},    {"1", 2},    {"5000", 2000}, {"99999999999999999999", 10},
    };
    for (const auto &c : cases) {
        const auto view = shapeView({100, 100}, {{"shapeType", "star"}, {"points", c.points}});
        EXPECT_EQ(vertices(view.outline()).size(), c.vertexCount) << '"' << c.points << '"';
    }
    // "points" 0 shows nothing of the component, stroke included.
    auto none = shapeView({100, 100}, {{"points", "0"}});
    EXPECT_FALSE(inkBounds(render(&none, {100, 100})).isValid());
}

TEST(ShapeComponentView, FallsBackToStandardColoursOnlyForUnreadableText)
{
    const QColor gold(0xFF, 0xD7, 0x00), orange(0xFF, 0xA5, 0x00);
    const struct
    {
        std::optional<const char *> fill, stroke;
        QColor expectedFill, expectedStroke;
    } cases[] = {
        {std::nullopt, std::nullopt, gold, orange},
        {"#12345", "#12345", PlatformStyle::yellow, PlatformStyle::orange},
        {"", "zz", PlatformStyle::yellow, PlatformStyle::orange},
        {"#00FF00", "#0000FF", QColor(0, 255, 0), QColor(0, 0, 255)},
        // The right length with digits that are no hexadecimal: black, not the fallback.
        {"#GGGGGG", "#GGGGGG", Qt::black, Qt::black},
    };
    for (const auto &c : cases) {
        StringMap properties{{"shapeType", "rectangle"}, {"strokeWidth", "10"}};
        if (c.fill)
            properties["fillColor"] = *c.fill;
        if (c.stroke)
            properties["strokeColor"] = *c.stroke;
        auto view = shapeView({100, 100}, properties);
        // With the frame at 10, 10, pixel 60, 60 is inside the fill. Pixel 10, 60 is on the left
        // edge, inside the 10-wide stroke that spans x 5 to 15.
        const QImage image = render(&view, {120, 120}, {10, 10});
        EXPECT_TRUE(near(pixel(image, 60, 60), c.expectedFill, 2)) << c.fill.value_or("missing");
        EXPECT_TRUE(near(pixel(image, 10, 60), c.expectedStroke, 2))
            << c.stroke.value_or("missing");
    }
}

TEST(ShapeComponentView, DefaultStarIsGoldWithAnOrangeOutline)
{
    auto view = shapeView({100, 100}, {});
    const auto star = vertices(view.outline());
    ASSERT_EQ(star.size(), 10u);
    EXPECT_NEAR(star[5].x(), 30, 1e-9); // inner radius 0.4 × 50
    const QImage image = render(&view, {100, 100});
    EXPECT_TRUE(near(pixel(image, 50, 50), QColor(0xFF, 0xD7, 0x00), 2));
    int orangePixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            orangePixels += near(image.pixelColor(x, y), QColor(0xFF, 0xA5, 0x00), 8);
    EXPECT_GT(orangePixels, 100);
}

TEST(ShapeComponentView, StrokeWidthAndWhatItReachesBeyondTheFrame)
{
    const struct
    {
        const char *width;
        double overflow; // how far the outline reaches beyond a rectangle's frame
    } cases[] = {{"10", 5}, {"abc", 1}, {"0", 0}, {"-3", 0}, {"1e9", 500}, {"inf", 1}};
    for (const auto &c : cases) {
        auto view = shapeView({100, 60}, {{"shapeType", "rectangle"},
                                          {"fillColor", "#0000FF"},
                                          {"strokeColor", "#FF0000"},
                                          {"strokeWidth", c.width}});
        const double o = c.overflow;
        EXPECT_EQ(view.boundingRect(), QRectF(-o, -o, 100 + 2 * o, 60 + 2 * o)) << c.width;
        // The 500-pixel case is checked only through its bounds, which keeps the rendered images
        // small.
        if (o > 0 && o < 100) {
            const QImage image =
                render(&view, {100 + 2 * o + 20, 60 + 2 * o + 20}, {o + 10, o + 10});
            // For "10" the bounds are -5, -5, 110 × 70. Drawn at 15, 15 in a 130 × 90 image, the
            // ink is 10, 10, 110 × 70.
            EXPECT_EQ(inkBounds(image), QRect(10, 10, int(100 + 2 * o), int(60 + 2 * o)))
                << c.width;
        }
    }
    // No outline at all, not a hairline: the edge is the fill's colour.
    auto bare = shapeView(
        {100, 60}, {{"shapeType", "rectangle"}, {"fillColor", "#0000FF"}, {"strokeWidth", "0"}});
    const QImage image = render(&bare, {120, 80}, {10, 10});
    EXPECT_EQ(inkBounds(image), QRect(10, 10, 100, 60));
    // Pixel 10, 40 is the frame's left edge, and it shows the fill's blue because no pen is drawn.
    EXPECT_TRUE(near(pixel(image, 10, 40), QColor(0, 0, 255), 2));
}

TEST(ShapeComponentView, BoundsHoldEverythingPainted)
{
    // Sharp miter joins, inner vertices outside the frame and negative factors all paint
    // beyond the frame; the bounds must say so, or the canvas leaves traces behind.
    const StringMap cases[] = {
        {{"shapeType", "triangle"}, {"strokeWidth", "10"}},
        {{"shapeType", "diamond"}, {"strokeWidth", "10"}},
        {{"shapeType", "circle"}, {"strokeWidth", "10"}},
        {{"shapeType", "star"}, {"innerRadius", "0.8"}, {"strokeWidth", "10"}},
        {{"shapeType", "star"}, {"innerRadius", "1.5"}, {"strokeWidth", "4"}},
        {{"shapeType", "star"}, {"innerRadius", "-1"}, {"points", "3"}},
    };
    for (const StringMap &properties : cases) {
        auto view = shapeView({100, 100}, properties);
        // The large image and the offset of 80 leave room for painting that spreads well past the
        // 100 × 100 frame. The ink is then shifted back into the view's own coordinates.
        const QImage image = render(&view, {260, 260}, {80, 80});
        const QRect ink = inkBounds(image).translated(-80, -80);
        ASSERT_TRUE(ink.isValid());
        EXPECT_TRUE(view.boundingRect().adjusted(-1, -1, 1, 1).contains(QRectF(ink)))
            << properties.value("shapeType").toStdString() << " ink " << ink.x() << ',' << ink.y()
            << ' ' << ink.width() << 'x' << ink.height();
        // Every case paints outside the frame, so the bounds check above is meaningful for each
        // one.
        EXPECT_FALSE(QRectF(0, 0, 100, 100).contains(QRectF(ink)))
            << properties.value("shapeType").toStdString();
    }
}
