#include "canvastestsupport.h"

#include "components/buildslice.h"
#include "components/componentorder.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Enough small boxes that a first slice cannot make them all; their zIndex falls along the list,
// so that the drawing order is the list's reversed.
QList<PlacedComponent> crowd(int count = 8000)
{
    QList<PlacedComponent> components;
    for (int i = 0; i < count; ++i)
        components.append(
            PlacedComponent{.componentType = ComponentType::shape,
                            .position = {double(i % 100) * 10, double(i / 100) * 8},
                            .size = {12, 10},
                            .properties = {{"shapeType", "rectangle"}, {"fillColor", "#3070B0"}},
                            .zIndex = count - i});
    return components;
}

// Whether the views stand in the drawing order of `drawn`, each above the one before it.
::testing::AssertionResult inDrawingOrder(const std::vector<DraggableComponentView *> &views,
                                          const QList<PlacedComponent> &drawn)
{
    qsizetype at = 0;
    for (size_t i = 0; i < views.size(); ++i) {
        while (at < drawn.size() && drawn.at(at).id != views[i]->component().id)
            ++at;
        if (at == drawn.size())
            return ::testing::AssertionFailure() << "view " << i << " out of the drawing order";
        if (i > 0 && !(views[i - 1]->zValue() < views[i]->zValue()))
            return ::testing::AssertionFailure() << "view " << i << " not above the one before";
    }
    return ::testing::AssertionSuccess();
}

void runUntilComplete(const CanvasContentView &page)
{
    for (int turn = 0; turn < 100000 && !page.isComplete(); ++turn)
        QApplication::processEvents();
}

} // namespace

TEST(CanvasSlices, AScreenOfThousandsIsMadeOverSeveralTurnsEachViewInItsPlace)
{
    CanvasFixture canvas(screenOf(1000, 800));
    canvas.state.components = crowd();
    // Drawn near the top, so not made in the first slice.
    canvas.state.selectedComponent = canvas.state.components.at(3);
    canvas.push();
    CanvasContentView &page = *canvas.view->page();
    ASSERT_FALSE(page.isComplete()) << "one slice made every view";
    EXPECT_GE(page.componentViews().size(), size_t(BuildSlice::firstSmallest));

    // Edits meanwhile: one not yet shown is moved, one already shown is removed.
    canvas.state.components[0].position = {990, 790};
    canvas.state.components.removeLast();
    canvas.push();
    runUntilComplete(page);

    QList<PlacedComponent> drawn = canvas.state.components;
    sortComponentsByZIndex(drawn);
    const auto &views = page.componentViews();
    ASSERT_EQ(views.size(), size_t(drawn.size()));
    for (size_t i = 0; i < views.size(); ++i) {
        ASSERT_TRUE(views[i]->component() == drawn.at(qsizetype(i))) << i;
        if (i > 0) {
            ASSERT_LT(views[i - 1]->zValue(), views[i]->zValue()) << i;
        }
        ASSERT_EQ(views[i]->pos(), drawn.at(qsizetype(i)).position.toQPointF());
        ASSERT_EQ(views[i]->isSelected(),
                  drawn.at(qsizetype(i)).id == canvas.state.selectedComponent->id)
            << i;
    }
    // The moved one went from the back of the list to the top of the drawing.
    EXPECT_EQ(views.back()->component().position, (Point{990, 790}));
}

// Made in drawing order alone, each slice's views would be spread over the whole page, and the
// repaint showing them would draw the whole page again every time.
TEST(CanvasSlices, LaterSlicesRepaintTheAreaTheyMadeAndKeepTheDrawingOrderMeanwhile)
{
    // A window onto the page's first corner: the slices made elsewhere draw nothing there.
    const QSize window(400, 300);
    CanvasFixture canvas(screenOf(1000, 800), settingsWith(false), window);
    // Enough that a slice of any machine makes a small part of them; stacked in no order of
    // where they lie, and each overlapping many of its neighbours.
    constexpr qsizetype count = 24000;
    canvas.state.components = crowd(int(count));
    for (qsizetype i = 0; i < count; ++i) {
        PlacedComponent &component = canvas.state.components[i];
        component.componentType = ComponentType::label;
        component.properties = {{"text", "Label " + QString::number(i)}};
        component.position = {double(i % 150) * 6.5, double(i / 150) * 5};
        component.size = {80, 60};
        component.zIndex = (i * 4007) % count;
    }
    canvas.push();
    CanvasContentView &page = *canvas.view->page();
    QList<PlacedComponent> drawn = canvas.state.components;
    sortComponentsByZIndex(drawn);

    const PaintedArea painted(canvas.view->viewport());
    int slices = 0;
    for (int turn = 0; turn < 100000 && !page.isComplete(); ++turn) {
        const size_t before = page.componentViews().size();
        QApplication::processEvents();
        if (page.componentViews().size() == before)
            continue;
        ++slices;
        ASSERT_TRUE(inDrawingOrder(page.componentViews(), drawn)) << "after slice " << slices;
        // A click meanwhile: the slices go on making the views, not the layout it causes.
        if (slices == 3) {
            const size_t shown = page.componentViews().size();
            canvas.state.selectedComponent = drawn.at(drawn.size() / 2);
            canvas.push();
            EXPECT_EQ(page.componentViews().size(), shown);
        }
    }
    QApplication::processEvents();
    ASSERT_TRUE(page.isComplete());
    ASSERT_GE(slices, 20) << "too few slices to tell";
    // The first slice's views lie all over the page, and the window is drawn whole once. After
    // that each part of it is drawn a few times, as the components of an area reach into the
    // next; drawing the page at every slice would draw the whole window once a slice.
    EXPECT_LT(painted.area, 12.0 * window.width() * window.height())
        << slices << " slices in " << painted.paints << " paints";
}

TEST(CanvasSlices, ClosingWhileTheBuildRunsLeavesNothingRunning)
{
    auto canvas = std::make_unique<CanvasFixture>(screenOf(1000, 800));
    canvas->state.components = crowd();
    canvas->push();
    const QPointer<CanvasContentView> page = canvas->view->page();
    ASSERT_FALSE(page->isComplete());
    // Another screen in the same canvas drops the build of the first.
    canvas->state.screen->id = QUuid::createUuid();
    canvas->state.components = crowd(10);
    canvas->push();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(canvas->view->page()->componentViews().size(), 10u);

    canvas->state.screen->id = QUuid::createUuid();
    canvas->state.components = crowd();
    canvas->push();
    const QPointer<CanvasContentView> second = canvas->view->page();
    ASSERT_FALSE(second->isComplete());
    canvas.reset();
    EXPECT_TRUE(second.isNull());
    // No slice is left to run into what is gone (the sanitizers would see it).
    for (int turn = 0; turn < 5; ++turn) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
