// Drags one component across a 1920 × 1080 screen holding 1000 others, with the grid shown, and
// times each painted step against the same drag on a screen holding only that component. Each
// step is a pointer move on the canvas, the editor's answer (the moved corner written back and
// handed to the canvas) and the repaint that follows. Prints the ratio; a step that is not
// repainted within a second, or that leaves the component where it was, fails the run, which
// then gives no ratio. Never a test.
#include "benchproject.h"
#include "benchwidgets.h"
#include "editor/advancedcanvasview.h"
#include "editor/canvasitems.h"
#include "paintcounter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr int componentCount = 1000;
constexpr int rounds = 6;
constexpr int stepsPerRound = 60;
// How long a step may wait for its repaint before it counts as not repainted.
constexpr qint64 paintWaitMs = 1000;

QList<PlacedComponent> mixedComponents(const QString &imagePath)
{
    return BenchProject::scatteredComponents(imagePath, componentCount, screenWidth, screenHeight,
                                             7);
}

// The editor's part of a move: the reported corner goes back into the state the canvas shows.
struct Editor
{
    AdvancedCanvasView view;
    CanvasState state;

    Editor(QList<PlacedComponent> others, const PlacedComponent &dragged)
    {
        KioskScreen screen{.name = QStringLiteral("Bench")};
        screen.resolution.width = screenWidth;
        screen.resolution.height = screenHeight;
        state.screen = screen;
        state.projectSettings.showGrid = true;
        state.projectSettings.snapToGrid = false;
        state.projectSettings.gridSize = 20;
        state.components = std::move(others);
        state.components.append(dragged);
        state.selectedComponent = dragged;
        CanvasCallbacks callbacks;
        callbacks.onComponentMoved = [this](const PlacedComponent &component, Point corner) {
            for (PlacedComponent &stored : state.components)
                if (stored.id == component.id) {
                    stored.position = corner;
                    state.selectedComponent = stored;
                }
            view.setState(state);
        };
        view.setCallbacks(callbacks);
        view.setState(state);
        view.resize(screenWidth + 40, screenHeight + 40);
        view.show();
    }

    // Whether every component has its view: a large page is built a slice at a time, and a
    // press before the dragged component has its view would miss it.
    bool waitUntilComplete()
    {
        QElapsedTimer waited;
        waited.start();
        const auto complete = [this] { return view.page() && view.page()->isComplete(); };
        while (!complete() && waited.elapsed() < 30000)
            QApplication::processEvents();
        return complete();
    }

    Point positionOf(const QUuid &id) const
    {
        for (const PlacedComponent &component : state.components)
            if (component.id == id)
                return component.position;
        return {};
    }
};

// Processor time of the whole process, all threads, in microseconds: unlike the clock on the
// wall it does not count the waits for a busy machine.
double processorMicros()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Of the painted steps only.
struct Steps
{
    // Whole steps: the pointer move, the editor's answer and the repaint.
    std::vector<double> painted;
    std::vector<double> processor;
    // The pointer move and the editor's answer alone.
    std::vector<double> handled;
    int unpainted = 0;
    // Steps after which the component stood where it stood before.
    int unmoved = 0;
};

// One drag of the component: a press on its middle, an untimed first move past the distance at
// which a move starts, then `count` timed steps right and back left over the middle of the
// screen, and a release.
void drag(Editor &editor, const PlacedComponent &dragged, int count, Steps &steps)
{
    QWidget *viewport = editor.view.viewport();
    PaintCounter counter;
    viewport->installEventFilter(&counter);
    QApplication::processEvents();

    const Point corner = editor.positionOf(dragged.id);
    QPoint pointer = editor.view.mapFromScene(
        QPointF(corner.x + dragged.size.width / 2, corner.y + dragged.size.height / 2));
    BenchWidgets::sendMouse(viewport, pointer, QEvent::MouseButtonPress);
    pointer += QPoint(12, 0);
    BenchWidgets::sendMouse(viewport, pointer, QEvent::MouseMove);
    QApplication::processEvents();
    for (int step = 0; step < count; ++step) {
        pointer += QPoint(step < count / 2 ? 4 : -4, step % 3 - 1);
        const Point cornerBefore = editor.positionOf(dragged.id);
        const int paintsBefore = counter.paints;
        const double processorBefore = processorMicros();
        const auto began = std::chrono::steady_clock::now();
        BenchWidgets::sendMouse(viewport, pointer, QEvent::MouseMove);
        const double handled = BenchProject::microsSince(began);
        const Point cornerAfter = editor.positionOf(dragged.id);
        if (cornerAfter.x == cornerBefore.x && cornerAfter.y == cornerBefore.y) {
            ++steps.unmoved;
            continue;
        }
        QElapsedTimer waited;
        waited.start();
        while (counter.paints == paintsBefore && waited.elapsed() < paintWaitMs)
            QApplication::processEvents();
        if (counter.paints == paintsBefore) {
            ++steps.unpainted;
            continue;
        }
        steps.painted.push_back(BenchProject::microsSince(began));
        steps.processor.push_back(processorMicros() - processorBefore);
        steps.handled.push_back(handled);
    }
    BenchWidgets::sendMouse(viewport, pointer, QEvent::MouseButtonRelease);
    QApplication::processEvents();
    viewport->removeEventFilter(&counter);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString imagePath = dir.filePath(QStringLiteral("picture.png"));
    BenchProject::writePicture(imagePath, {400, 200}, {200, 200}, {180, 90});

    const PlacedComponent dragged{
        .componentType = ComponentType::shape,
        .position = {700, 470},
        .size = {120, 120},
        .properties = {{QStringLiteral("shapeType"), QStringLiteral("circle")}},
        .zIndex = componentCount};
    Editor crowded(mixedComponents(imagePath), dragged);
    Editor alone({}, dragged);
    if (!crowded.waitUntilComplete() || !alone.waitUntilComplete()) {
        std::fprintf(stderr, "drag step: a page never had a view for every component\n");
        return 1;
    }
    // The two drags take turns, so that a change in the machine's load meets both alike.
    Steps crowdedSteps;
    Steps aloneSteps;
    for (int round = 0; round < rounds; ++round) {
        drag(crowded, dragged, stepsPerRound, crowdedSteps);
        drag(alone, dragged, stepsPerRound, aloneSteps);
    }

    if (const int unmoved = crowdedSteps.unmoved + aloneSteps.unmoved) {
        std::fprintf(stderr,
                     "drag step: %d of %d steps left the component where it was (%d crowded, %d "
                     "alone); no figure is given\n",
                     unmoved, 2 * rounds * stepsPerRound, crowdedSteps.unmoved, aloneSteps.unmoved);
        return 1;
    }
    if (const int unpainted = crowdedSteps.unpainted + aloneSteps.unpainted) {
        std::fprintf(stderr,
                     "drag step: %d of %d steps were not repainted within %lld ms (%d crowded, "
                     "%d alone); no figure is given\n",
                     unpainted, 2 * rounds * stepsPerRound, paintWaitMs, crowdedSteps.unpainted,
                     aloneSteps.unpainted);
        return 1;
    }
    const double crowdedStep = BenchProject::median(crowdedSteps.painted);
    const double aloneStep = BenchProject::median(aloneSteps.painted);
    std::printf("drag step, 1000 components / 1 component  %6.2fx (target <= 3) "
                "[%.0f us vs %.0f us per painted step]\n",
                crowdedStep / aloneStep, crowdedStep, aloneStep);
    const double crowdedProcessor = BenchProject::median(crowdedSteps.processor);
    const double aloneProcessor = BenchProject::median(aloneSteps.processor);
    std::printf("  in processor time                        %6.2fx [%.0f us vs %.0f us]\n",
                crowdedProcessor / aloneProcessor, crowdedProcessor, aloneProcessor);
    std::printf("  of which the move and the state update    [%.0f us vs %.0f us]\n",
                BenchProject::median(crowdedSteps.handled),
                BenchProject::median(aloneSteps.handled));
    return 0;
}
