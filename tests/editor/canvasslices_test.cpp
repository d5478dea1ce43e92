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
    // Drawn near the top, so made in one of the last slices.
    canvas.state.selectedComponent = canvas.state.components.at(3);
    canvas.push();
    CanvasContentView &page = *canvas.view->page();
    ASSERT_FALSE(page.isComplete()) << "one slice made every view";
    EXPECT_GE(page.componentViews().size(), size_t(BuildSlice::smallest));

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
