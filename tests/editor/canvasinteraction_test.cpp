// Selection, moves, resizes, double clicks and clicks on the empty page, driven by mouse events on
// the canvas's viewport.
#include "canvastestsupport.h"

#include "components/componentrenderer.h"

#include <gtest/gtest.h>

namespace {

// Size of most components here, so a component placed at (100, 100) spans up to (200, 200).
const Size box{100, 100};

TEST(CanvasInteraction, ClickSelectsAndADragOfTheSelectedComponentReportsStartStepsEnd)
{
    CanvasFixture canvas;
    const auto a = canvas.add("A", ComponentType::shape, {100, 100}, box);

    canvas.click({150, 150});
    // The log records the fixture's calls in order; a plain click on an unselected component logs
    // just its selection.
    EXPECT_EQ(canvas.log, QStringList{"select A"});
    ASSERT_TRUE(canvas.viewOf(a)->isSelected());

    canvas.log.clear();
    canvas.press({150, 150});
    // The pointer moves 20 pixels, which is enough to start the move on the selected component.
    canvas.moveTo({170, 150});
    EXPECT_TRUE(canvas.view->isDragging());
    canvas.moveTo({190, 175});
    canvas.release({190, 175});
    // The click offset (50, 50) is kept: the corner follows the pointer.
    EXPECT_EQ(canvas.log,
              (QStringList{"dragStart A", "moved A 120,100", "moved A 140,125", "dragEnd A"}));
    EXPECT_FALSE(canvas.view->isDragging());
    // The remembered click offset is cleared once the drag has ended.
    EXPECT_FALSE(canvas.viewOf(a)->initialClickOffset());
    EXPECT_EQ(canvas.viewOf(a)->pos(), QPointF(140, 125));
}

TEST(CanvasInteraction, DraggingAnUnselectedComponentDoesNothingAndAShortWiggleIsAClick)
{
    CanvasFixture canvas;
    canvas.add("A", ComponentType::shape, {100, 100}, box);

    canvas.drag({150, 150}, {250, 250});
    // A drag that starts on an unselected component neither moves it nor selects it.
    EXPECT_TRUE(canvas.log.isEmpty()) << canvas.log.join(", ").toStdString();
    EXPECT_FALSE(canvas.view->isDragging());

    // Under ten pixels the pointer has not started a move.
    canvas.press({150, 150});
    // A 6-pixel move on each axis stays below the move threshold, so the release counts as a
    // click.
    canvas.moveTo({156, 156});
    canvas.release({156, 156});
    EXPECT_EQ(canvas.log, QStringList{"select A"});
}

TEST(CanvasInteraction, MovesSnapHalvesAwayFromZeroAndAreNotBounded)
{
    // Snapping is on with a grid of 20, and the component starts at the origin.
    CanvasFixture canvas(screenOf(1024, 768), settingsWith(true, 20));
    const auto a = canvas.add("A", ComponentType::shape, {0, 0}, box);
    canvas.select(a);

    // Offset (50, 50): the pointer at (81, 79) puts the corner at (31, 29).
    canvas.press({50, 50});
    // The corner becomes (31, 29), which snaps to (40, 20) because 1.55 steps round to 2 and 1.45
    // steps round to 1.
    canvas.moveTo({81, 79});
    // (-10, 30) snaps away from zero on both axes.
    canvas.moveTo({40, 80});
    canvas.release({40, 80});
    EXPECT_EQ(canvas.log,
              (QStringList{"dragStart A", "moved A 40,20", "moved A -20,40", "dragEnd A"}));

    // Wholly off the page, to negative coordinates.
    canvas.log.clear();
    // Snapping is turned off and the new state is pushed to the view before the next drag.
    canvas.state.projectSettings = settingsWith(false);
    canvas.push();
    // The component now lies at (-20, 40), so a press at (10, 50) has the offset (30, 10). The
    // release point minus that offset puts the corner at (-50, -50).
    canvas.drag({10, 50}, {-50 + 30, -50 + 10});
    EXPECT_EQ(canvas.log.last(), "dragEnd A");
    EXPECT_EQ(canvas.log.at(canvas.log.size() - 2), "moved A -50,-50");
}

TEST(CanvasInteraction, MovesFollowThePointerAtAnyZoomWithFractionsWhenNotSnapping)
{
    CanvasFixture canvas;
    const auto a = canvas.add("A", ComponentType::shape, {100, 100}, box);
    canvas.select(a);
    canvas.view->setZoom(2);

    // at() maps a scene point to viewport pixels; the pixel helpers then press and move in those
    // raw pixels.
    const QPoint start = canvas.at({150, 150});
    canvas.pressAtPixel(start);
    // 61 view pixels are 30.5 screen units at zoom 2.
    canvas.moveToPixel(start + QPoint(61, -21));
    canvas.releaseAtPixel(start + QPoint(61, -21));
    EXPECT_EQ(canvas.log, (QStringList{"dragStart A", "moved A 130.5,89.5", "dragEnd A"}));
    // The same scene point is still under the pointer.
    EXPECT_EQ(canvas.view->mapToScene(start + QPoint(61, -21)) -
                  canvas.find(a.id).position.toQPointF(),
              QPointF(50, 50));
}

TEST(CanvasInteraction, ClicksReachTheTopmostComponentAndTheHandleOfOneBelowIsCovered)
{
    CanvasFixture canvas;
    // Above overlaps Below between (150, 150) and (200, 200) and is the one on top.
    const auto below = canvas.add("Below", ComponentType::shape, {100, 100}, box, 0);
    canvas.add("Above", ComponentType::shape, {150, 150}, box, 1);
    canvas.select(below);

    // The handle of Below sits at (200, 200), under Above: the drag moves nothing and resizes
    // nothing, as Above is not selected.
    canvas.drag({202, 202}, {260, 260});
    EXPECT_TRUE(canvas.log.isEmpty()) << canvas.log.join(", ").toStdString();
    canvas.click({175, 175});
    EXPECT_EQ(canvas.log, QStringList{"select Above"});
}

TEST(CanvasInteraction, ATurnedComponentKeepsAnUprightFrameClickAreaAndHandle)
{
    CanvasFixture canvas;
    const auto a = canvas.add("A", ComponentType::shape, {100, 100}, box);
    // Rotation is set directly in the fixture's state and only reaches the view after push.
    canvas.state.components[0].properties["rotation"] = "45";
    canvas.push();
    // The corner lies outside the turned drawing but inside the frame.
    canvas.click({102, 102});
    EXPECT_EQ(canvas.log, QStringList{"select A"});
    const SelectionOverlayView *overlay = canvas.viewOf(a)->selectionOverlay();
    ASSERT_NE(overlay, nullptr);
    // The overlay follows only the component's position, without its 45-degree turn.
    EXPECT_EQ(overlay->sceneTransform(), QTransform::fromTranslate(100, 100));
    // The handle sits 8 units inside the bottom-right corner at (200, 200).
    EXPECT_EQ(overlay->handle()->scenePos(), QPointF(192, 192));
}

// Resizes: the handle drag, its limits and snapping, and the order of the reports.
struct ResizeCase
{
    const char *description;
    qint64 screenWidth;
    Point position;
    Size size;
    QPointF drag;
    ProjectSettings settings;
    // preview is the size shown while dragging, and final is the size reported once on release.
    Size preview;
    Size final;
};

class CanvasResize : public ::testing::TestWithParam<ResizeCase>
{};

TEST_P(CanvasResize, PreviewsWhileDraggingAndReportsTheFinalSizeOnce)
{
    const ResizeCase &c = GetParam();
    // The screen's width and the fixed height of 768 form the size limit.
    CanvasFixture canvas(screenOf(c.screenWidth, 768), c.settings);
    // The view is enlarged so that the drag targets in the cases stay inside it.
    canvas.view->resize(1400, 900);
    const auto a = canvas.add("A", ComponentType::shape, c.position, c.size);
    canvas.select(a);
    DraggableComponentView *view = canvas.viewOf(a);

    // The press lands on the bottom-right corner, which is where the resize handle is.
    const QPointF corner = c.position.toQPointF() + QPointF(c.size.width, c.size.height);
    canvas.press(corner);
    // A halfway move comes before the full one, so the resize has started before it reaches its
    // target.
    canvas.moveTo(corner + c.drag / 2);
    canvas.moveTo(corner + c.drag);
    ASSERT_TRUE(view->isResizing());
    EXPECT_EQ(view->selectionOverlay()->previewSize(), c.preview);
    // Nothing reaches the document while dragging.
    EXPECT_EQ(canvas.find(a.id).size, c.size);
    canvas.release(corner + c.drag);

    // One resize is reported between its start and end calls, each followed by its notification.
    EXPECT_EQ(canvas.log,
              (QStringList{"resizeStart A", NotificationNames::componentResizeStarted,
                           QString("resized A %1x%2").arg(c.final.width).arg(c.final.height),
                           "resizeEnd A", NotificationNames::componentResizeEnded}));
    EXPECT_FALSE(view->isResizing());
    EXPECT_EQ(canvas.find(a.id).position, c.position);
    EXPECT_EQ(view->selectionOverlay()->shownSize(), c.final);
}

// Dragging 400 up and left clamps to the 10 × 10 minimum, and snapping then lifts 10 to 20 on a
// grid of 20. A far drag down and right stops at the 1024 × 768 screen. 1380 on a grid of 10 is
// cut to 1366. A grid of 0 leaves the sizes as dragged. With a grid of 20, 130 goes up to 140 and
// 114 to 120, but only in the final size.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasResize,
                         ::testing::Values(ResizeCase{"far up and left",
                                                      1024,
                                                      {200, 200},
                                                      {100, 60},
                                                      {-400, -400},
                                                      settingsWith(false),
                                                      {10, 10},
                                                      {10, 10}},
                                           ResizeCase{"far up and left snapped",
                                                      1024,
                                                      {200, 200},
                                                      {100, 60},
                                                      {-400, -400},
                                                      settingsWith(true, 20),
                                                      {10, 10},
                                                      {20, 20}},
                                           ResizeCase{"far down and right",
                                                      1024,
                                                      {500, 400},
                                                      {100, 100},
                                                      {2000, 2000},
                                                      settingsWith(false),
                                                      {1024, 768},
                                                      {1024, 768}},
                                           ResizeCase{"snapped past the resolution",
                                                      1366,
                                                      {0, 0},
                                                      {1300, 100},
                                                      {80, 0},
                                                      settingsWith(true, 10),
                                                      {1366, 100},
                                                      {1366, 100}},
                                           ResizeCase{"grid of zero snaps nothing",
                                                      1024,
                                                      {0, 0},
                                                      {100, 100},
                                                      {13, 27},
                                                      settingsWith(true, 0),
                                                      {113, 127},
                                                      {113, 127}},
                                           ResizeCase{"half a grid step rounds up",
                                                      1024,
                                                      {0, 0},
                                                      {100, 100},
                                                      {30, 14},
                                                      settingsWith(true, 20),
                                                      {130, 114},
                                                      {140, 120}}),
                         [](const auto &info) { return caseName(info.param.description); });

TEST(CanvasInteraction, TheHandleTakesPressesBeyondTheCornerAndNeverMoves)
{
    CanvasFixture canvas;
    const auto a = canvas.add("A", ComponentType::shape, {100, 100}, box);
    canvas.select(a);

    // 15 units beyond the corner is still the handle's.
    canvas.drag({215, 215}, {235, 225});
    EXPECT_TRUE(canvas.log.contains("resized A 120x110")) << canvas.log.join(", ").toStdString();
    EXPECT_FALSE(canvas.log.join(",").contains("moved"));
    // 17 beyond is not: the page is clicked, and the selection ends.
    canvas.log.clear();
    // At 17 units past the corner the press misses the handle and lands on the empty page.
    canvas.click({237, 227});
    EXPECT_EQ(canvas.log, QStringList{"setSelected none"});
}

TEST(CanvasInteraction, RemovingAComponentMidMoveEndsTheMove)
{
    CanvasFixture canvas;
    const auto a = canvas.add("A", ComponentType::shape, {100, 100}, box);
    canvas.select(a);
    canvas.press({150, 150});
    canvas.moveTo({180, 150});
    // The component is removed from the state while the pointer is still held; pushing that state
    // must end the drag itself.
    canvas.state.components.clear();
    canvas.state.selectedComponent.reset();
    canvas.push();
    EXPECT_FALSE(canvas.view->isDragging());
    EXPECT_EQ(canvas.log.last(), "dragEnd A");
    canvas.release({180, 150});
    // Runs the deferred deletions, so the removed component's view is destroyed while the fixture
    // still lives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(CanvasInteraction, BackgroundClickClearsTheSelectionAndEndsEditing)
{
    CanvasFixture canvas;
    const auto a = canvas.add("A", ComponentType::title, {100, 100}, {200, 60});
    const QPointF empty{600, 500};

    // Nothing selected, nothing edited: nothing at all.
    canvas.click(empty);
    EXPECT_TRUE(canvas.log.isEmpty());
    EXPECT_TRUE(canvas.inspectorNotices.isEmpty());

    canvas.select(a);
    canvas.state.editingComponentId = a.id;
    canvas.push();
    canvas.log.clear();
    canvas.click(empty);
    // The selection is cleared first, then the editing, and then the end of the edit is reported
    // for A.
    EXPECT_EQ(canvas.log,
              (QStringList{"setSelected none", "setEditing none", "editingFinished A"}));
    // Exactly one notice goes to the inspector. Its object is null, it carries the current screen,
    // and its selected-component entry is present but holds an invalid value.
    ASSERT_EQ(canvas.inspectorNotices.size(), 1);
    const Notification &notice = canvas.inspectorNotices.first();
    EXPECT_EQ(notice.object, nullptr);
    EXPECT_EQ(notice.userInfo.value(NotificationKeys::selectedScreen).value<KioskScreen>(),
              *canvas.state.screen);
    ASSERT_TRUE(notice.userInfo.contains(NotificationKeys::selectedComponent));
    EXPECT_FALSE(notice.userInfo.value(NotificationKeys::selectedComponent).isValid());

    // Editing alone: it ends, and nothing is posted.
    canvas.log.clear();
    // Only editing is set here, with no selection, so the count of notices stays at 1.
    canvas.state.editingComponentId = a.id;
    canvas.push();
    canvas.log.clear();
    canvas.click(empty);
    EXPECT_EQ(canvas.log, (QStringList{"setEditing none", "editingFinished A"}));
    EXPECT_EQ(canvas.inspectorNotices.size(), 1);
}

TEST(CanvasInteraction, WritesShowEvenWhenTheEditorDoesNotAnswer)
{
    CanvasFixture canvas;
    const auto a = canvas.add("A", ComponentType::label, {100, 100}, {150, 30});
    canvas.select(a);
    // With answers off, the checks below read the view's own state, which still takes the editing
    // and its end.
    canvas.answers = false;

    canvas.doubleClick({150, 115});
    EXPECT_EQ(canvas.view->state().editingComponentId, a.id);
    EXPECT_TRUE(canvas.viewOf(a)->isEditing());
    canvas.click({600, 500});
    EXPECT_FALSE(canvas.view->state().selectedComponent);
    EXPECT_FALSE(canvas.view->state().editingComponentId);
    EXPECT_FALSE(canvas.viewOf(a)->selectionOverlay()->isVisible());
}

// Double clicks, per kind, with the component being edited or not.
struct DoubleClickCase
{
    ComponentType type;
    bool editing;
    QStringList log;
};

class CanvasDoubleClick : public ::testing::TestWithParam<DoubleClickCase>
{};

TEST_P(CanvasDoubleClick, FollowsTheKindsRule)
{
    const DoubleClickCase &c = GetParam();
    CanvasFixture canvas;
    const auto a = canvas.add("A", c.type, {100, 100}, {200, 100});
    // The editing case starts selected and editing, and the log is cleared so that only the double
    // click's entries count.
    if (c.editing) {
        canvas.select(a);
        canvas.state.editingComponentId = a.id;
        canvas.push();
        canvas.log.clear();
    }
    // A corner of the frame, away from a button's in-place field, which takes its own clicks.
    canvas.doubleClick({103, 196});
    EXPECT_EQ(canvas.logWithoutText(), c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CanvasDoubleClick,
    ::testing::Values(
        DoubleClickCase{ComponentType::title, false, {"select A", "select A", "setEditing A"}},
        DoubleClickCase{ComponentType::label, false, {"select A", "select A", "setEditing A"}},
        DoubleClickCase{ComponentType::button, false, {"select A", "select A", "setEditing A"}},
        DoubleClickCase{ComponentType::button, true, {"setEditing A"}},
        DoubleClickCase{
            ComponentType::textArea, false, {"select A", "select A", "textAreaEditor A"}},
        DoubleClickCase{ComponentType::image, false, {"select A"}},
        DoubleClickCase{ComponentType::video, false, {"select A"}},
        DoubleClickCase{ComponentType::webView, false, {"select A"}},
        DoubleClickCase{ComponentType::shape, false, {"select A"}},
        DoubleClickCase{ComponentType::icon, false, {"select A"}},
        DoubleClickCase{ComponentType::map, false, {"select A"}}),
    [](const auto &info) {
        // Test names come from the kind's raw value, with " editing" added for the editing case.
        return caseName(
            (rawValue(info.param.type) + (info.param.editing ? " editing" : "")).toUtf8());
    });

TEST(CanvasInteraction, EditingMovesToTheDoubleClickedComponentAndAClickOnItSelectsNothing)
{
    CanvasFixture canvas;
    const auto a = canvas.add("A", ComponentType::button, {100, 100}, {200, 100});
    const auto b = canvas.add("B", ComponentType::title, {400, 100}, {200, 100});
    // A double click on A's frame corner starts editing A, both in the view and in its renderer's
    // inputs.
    canvas.doubleClick({103, 196});
    ASSERT_TRUE(canvas.viewOf(a)->isEditing());
    ASSERT_TRUE(canvas.viewOf(a)->renderer()->inputs().isEditing);

    canvas.log.clear();
    // The same point is now inside the field of the button being edited, which takes the click, so
    // nothing is logged.
    canvas.click({103, 196});
    EXPECT_TRUE(canvas.log.isEmpty());

    canvas.doubleClick({403, 196});
    // B is selected twice and starts editing before the end of A's edit is reported.
    EXPECT_EQ(canvas.logWithoutText(),
              (QStringList{"select B", "select B", "setEditing B", "editingFinished A"}));
    // The field of a title being edited fills its frame and takes the clicks on it.
    canvas.log.clear();
    canvas.click({403, 196});
    EXPECT_TRUE(canvas.log.isEmpty());
    EXPECT_FALSE(canvas.viewOf(a)->isEditing());
    EXPECT_TRUE(canvas.viewOf(b)->isEditing());
}

} // namespace
