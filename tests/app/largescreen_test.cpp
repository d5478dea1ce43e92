/*
 * Checks that the editor copes with one screen of 100,000 components. The test builds a document
 * whose last and highest component is a box in the bottom-right corner, writes it to a temporary
 * file and opens it through the document controller, which has fake dialogs installed. It then
 * waits while the canvas page is built, scrolls to the corner, clicks the box and drags it in four
 * pointer steps. Finally it saves and reads the file back to check the count, the order and the
 * moved position.
 */
#include "apptestsupport.h"

#include "common/testsupport.h"
#include "editor/advancedcanvasview.h"
#include "editor/canvasitems.h"
#include "editor/contentview.h"
#include "editor/editorservices.h"
#include "state/documentstatemanager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int componentCount = 100000;
// The screen's width and height in scene units, larger than the window, which is why the test
// scrolls to the corner before it clicks.
constexpr int pageSide = 6000;

// A page of drawn components in rows over a page larger than the window, and on top of them all
// one box in the bottom-right corner.
StalloraDocument crowdedDocument(PlacedComponent &onTop)
{
    StalloraDocument document = StalloraDocument::newDocument();
    KioskScreen &screen = document.project.screens[0];
    screen.resolution.width = pageSide;
    screen.resolution.height = pageSide;
    const QList<std::pair<ComponentType, StringMap>> kinds = {
        {ComponentType::shape, {{"shapeType", "rectangle"}, {"fillColor", "#3070B0"}}},
        {ComponentType::label, {{"text", "Aisle"}}},
        {ComponentType::shape, {{"shapeType", "circle"}, {"fillColor", "#B07030"}}},
        {ComponentType::title, {{"text", "Hall"}}},
    };
    // Positions wrap within the page less the component's size. Filler 0 sits at (0, 0) and filler
    // 1 at (37, 53). The largest x, 5919, plus the width 80 ends at 5999, so every component stays
    // inside the 6000-wide page.
    for (int i = 0; i < componentCount - 1; ++i) {
        const auto &[kind, properties] = kinds.at(i % kinds.size());
        screen.components.append(PlacedComponent{
            .componentType = kind,
            .position = {double((i * 37) % (pageSide - 80)), double((i * 53) % (pageSide - 40))},
            .size = {80, 40},
            .properties = properties,
            .zIndex = i});
    }
    // Its zIndex of componentCount is above every filler, whose highest is 99998, so a click on
    // the box's middle hits the box; the caller's copy keeps its id so the box can be found again.
    onTop = PlacedComponent{.componentType = ComponentType::shape,
                            .position = {pageSide - 300, pageSide - 200},
                            .size = {160, 100},
                            .properties = {{"shapeType", "rectangle"}, {"fillColor", "#20A040"}},
                            .zIndex = componentCount};
    screen.components.append(onTop);
    document.project.settings.snapToGrid = false;
    return document;
}

// A move with the left button held, as the pointer would send it.
void dragTo(QWidget *viewport, QPoint pixel)
{
    // The move event itself names no button, while the buttons held include the left one, so the
    // canvas treats it as a drag and not as a hover.
    QMouseEvent event(QEvent::MouseMove, QPointF(pixel), QPointF(viewport->mapToGlobal(pixel)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

// Also runs under the sanitizers on two cores: it builds, paints and stores every component once
// or twice, and waits for nothing else.
TEST(LargeScreen, AHundredThousandComponentsOpenScrollSelectDragAndSave)
{
    TemporaryHome home;
    TemporaryDefaults defaults;
    QTemporaryDir dir;
    EditorServices services;
    DocumentController controller{services};
    FakeDialogs::install(controller);
    PlacedComponent onTop;
    const QString path = dir.filePath("Hall.kiosk");
    crowdedDocument(onTop).writeFile(path);

    DocumentWindow *window = controller.openDocument(path);
    ASSERT_NE(window, nullptr);
    AdvancedCanvasView *canvas = window->contentView()->canvas();
    // The window answers while the page is built a slice at a time.
    QElapsedTimer building;
    building.start();
    // Gives up after 250 seconds so that the assertion below fails instead of the loop hanging.
    while ((!canvas->page() || !canvas->page()->isComplete()) && building.elapsed() < 250000)
        QApplication::processEvents();
    ASSERT_TRUE(canvas->page() && canvas->page()->isComplete());
    EXPECT_EQ(canvas->page()->componentViews().size(), size_t(componentCount));

    // To the bottom-right corner, where the box on top is.
    canvas->horizontalScrollBar()->setValue(canvas->horizontalScrollBar()->maximum());
    canvas->verticalScrollBar()->setValue(canvas->verticalScrollBar()->maximum());
    QApplication::processEvents();
    QWidget *viewport = canvas->viewport();
    const QPointF middle = onTop.position.toQPointF() + QPointF(80, 50);
    const QPoint pixel = canvas->mapFromScene(middle);
    ASSERT_TRUE(viewport->rect().contains(pixel));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pixel);
    QApplication::processEvents();
    DocumentStateManager &manager = *window->contentView()->documentManager();
    ASSERT_TRUE(manager.selectedComponent());
    EXPECT_EQ(manager.selectedComponent()->id, onTop.id);

    QTest::mousePress(viewport, Qt::LeftButton, {}, pixel);
    // The drop point is 120 units left of and 90 units above the box's middle, (5780, 5850); each
    // step moves a quarter of the pixel distance and processes events.
    const QPoint target = canvas->mapFromScene(middle - QPointF(120, 90));
    for (int step = 1; step <= 4; ++step) {
        dragTo(viewport, pixel + (target - pixel) * step / 4);
        QApplication::processEvents();
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
    QApplication::processEvents();
    // Built from the pixels actually mapped rather than the 120 by 90 offset, because pixel
    // rounding can differ; snapping is off, and the check allows 2 units.
    const QPointF moved =
        onTop.position.toQPointF() + canvas->mapToScene(target) - canvas->mapToScene(pixel);

    ASSERT_TRUE(controller.save(window));
    const StalloraDocument saved = StalloraDocument::readFile(path);
    const QList<PlacedComponent> &components = saved.project.screens.at(0).components;
    ASSERT_EQ(components.size(), componentCount);
    // The box was appended last and is still last after the save, so the component order survives
    // the round trip.
    EXPECT_EQ(components.last().id, onTop.id);
    EXPECT_NEAR(components.last().position.x, moved.x(), 2);
    EXPECT_NEAR(components.last().position.y, moved.y(), 2);
    window->closeDiscardingChanges();
    deleteClosedWindows();
}
