/*
 * Checks that each kind of component, when rendered, paints only inside the bounds it reports.
 * Each case builds a ComponentRenderer and renders it into a large image with room on every side.
 * The check then compares the inked pixels with the union of the renderer's own scene bounds and
 * its children's bounds.
 */
#include "componenttestsupport.h"

#include "components/componentrenderer.h"

#include <gtest/gtest.h>

// Whatever a component paints must lie inside the bounds its items report, or moving it leaves
// trails on the canvas.
TEST(InkBounds, EveryKindPaintsInsideItsBounds)
{
    // One scenario: a component type, its frame size, its stored properties and whether it is
    // drawn selected, which can add painting of its own.
    struct Case
    {
        const char *name;
        ComponentType type;
        Size size;
        StringMap properties;
        bool selected = false;
    };
    const Case cases[] = {
        {"overflowing stroke",
         ComponentType::shape,
         {80, 60},
         {{"shapeType", "triangle"}, {"strokeWidth", "14"}}},
        {"fat star",
         ComponentType::shape,
         {80, 80},
         {{"innerRadius", "1.6"}, {"strokeWidth", "6"}}},
        {"48 icon in 30x30",
         ComponentType::icon,
         {30, 30},
         {{"iconSize", "48"}, {"iconWeight", "black"}}},
        {"turned and selected",
         ComponentType::label,
         {120, 30},
         {{"text", "Turned"}, {"rotation", "33"}},
         true},
        {"button with a big icon",
         ComponentType::button,
         {60, 20},
         {{"iconPosition", "left"}, {"iconSize", "40"}, {"title", "Long title text"}}},
        {"title taller than its frame",
         ComponentType::title,
         {60, 40},
         {{"text", "many words that wrap onto lines"}, {"fontSize", "30"}}},
        {"selected shape turned",
         ComponentType::shape,
         {90, 40},
         {{"shapeType", "rectangle"}, {"strokeWidth", "8"}, {"rotation", "45"}},
         true},
    };
    for (const Case &c : cases) {
        ComponentRenderer renderer(
            {.component = componentOf(c.type, c.size, c.properties), .isSelected = c.selected});
        // A 400 × 400 image with the item placed at 150, 150 leaves room for stroke, rotation or
        // selection painting that spills past the frame, so the overflow shows up as ink instead
        // of being clipped.
        const QImage image = render(&renderer, {400, 400}, {150, 150});
        // Children can paint outside the renderer's own rectangle, so their bounds are mapped to
        // the scene and joined to it.
        const QRectF reported =
            renderer.sceneBoundingRect() | renderer.mapRectToScene(renderer.childrenBoundingRect());
        const QRect ink = inkBounds(image);
        // ASSERT stops the loop at the first case that paints nothing, so later cases are not run
        // after that failure.
        ASSERT_TRUE(ink.isValid()) << c.name;
        // One pixel of slack on each side allows for antialiased edges that round outward.
        EXPECT_TRUE(reported.adjusted(-1, -1, 1, 1).contains(QRectF(ink)))
            << c.name << ": ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
            << ink.height() << " outside " << reported.x() << "," << reported.y() << " "
            << reported.width() << "x" << reported.height();
    }
}
