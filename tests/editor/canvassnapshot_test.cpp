#include "canvastestsupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The number of pixels that differ by more than `tolerance` in some channel.
int differingPixels(const QImage &a, const QImage &b, int tolerance = 8)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > tolerance ||
                std::abs(p.green() - q.green()) > tolerance ||
                std::abs(p.blue() - q.blue()) > tolerance)
                ++count;
        }
    return count;
}

} // namespace

// While a component moves, what lies beneath it is shown from a picture taken when the move
// began; the canvas must look exactly as if everything were drawn live, with components stacked
// above the moving one still above it.
TEST(CanvasMoveSnapshot, LooksTheSameAsLiveDrawing)
{
    CanvasFixture canvas(screenOf(400, 300), settingsWith(false, 20, true));
    canvas.state.screen->background.color = "#DDEEFF";
    canvas.push();
    canvas.add("below", ComponentType::shape, {40, 40}, {120, 120}, 0);
    const PlacedComponent mover =
        canvas.add("mover", ComponentType::button, {100, 100}, {160, 60}, 1);
    canvas.add("above", ComponentType::icon, {150, 90}, {80, 80}, 2);
    canvas.add("far", ComponentType::title, {200, 200}, {180, 60}, 0);
    canvas.select(mover);
    QApplication::processEvents();

    canvas.press({245, 130});
    canvas.moveTo({265, 140});
    canvas.moveTo({285, 150});
    QApplication::processEvents();
    ASSERT_TRUE(canvas.view->isDragging());
    // Each step is shown from the pictures: the moving view itself stays transparent, so the
    // scene has nothing to draw again.
    EXPECT_EQ(canvas.view->componentView(mover.id)->opacity(), 0);
    const QImage moving = canvas.view->viewport()->grab().toImage();

    // The same state drawn by a canvas that is not moving anything.
    CanvasFixture still(screenOf(400, 300), settingsWith(false, 20, true));
    still.state = canvas.state;
    still.push();
    QApplication::processEvents();
    const QImage live = still.view->viewport()->grab().toImage();
    EXPECT_LT(differingPixels(moving, live), 40);

    // Ending the move shows everything live again.
    canvas.release({285, 150});
    QApplication::processEvents();
    const QImage after = canvas.view->viewport()->grab().toImage();
    EXPECT_LT(differingPixels(after, live), 40);
}

// The moving component is shown from a picture of it taken whole: one that stood partly past the
// page edge shows its hidden part once dragged inside, and is cut again at the other edge.
TEST(CanvasMoveSnapshot, AMoverCutAtThePageEdgeIsWholeInsideIt)
{
    CanvasFixture canvas(screenOf(400, 300), settingsWith(false, 20, true));
    canvas.push();
    canvas.add("below", ComponentType::shape, {0, 60}, {400, 160}, 0);
    const PlacedComponent mover =
        canvas.add("mover", ComponentType::button, {320, 100}, {160, 60}, 1);
    canvas.select(mover);
    QApplication::processEvents();

    canvas.press({360, 130});
    for (const double x : {340.0, 300.0, 250.0, 200.0, 120.0, 60.0, 20.0})
        canvas.moveTo({x, 140});
    QApplication::processEvents();
    ASSERT_TRUE(canvas.view->isDragging());
    const QImage moving = canvas.view->viewport()->grab().toImage();

    CanvasFixture still(screenOf(400, 300), settingsWith(false, 20, true));
    still.state = canvas.state;
    still.push();
    QApplication::processEvents();
    EXPECT_LT(differingPixels(moving, still.view->viewport()->grab().toImage()), 40);
    canvas.release({20, 140});
}
