// Times the screens palette on a large project against a project of 10 screens (each screen
// with 0 to 20 components) and prints the large/small ratios of the medians; never a test.
// - First build: a palette made, shown and painted for a project that is already active.
// - Rebuild on activation: another document window's editing state becomes the active one, so
//   the palette starts afresh for it; timed to the end of a synchronous repaint.
// - Edits, on 200 and on 1000 screens: renaming the middle screen and duplicating it (each
//   duplicate undone afterwards, untimed). An edit is made untimed; the time runs from there,
//   through the palette's refresh on its next event-loop turn, to the end of a repaint.
#include "benchproject.h"
#include "dialogs/screenoperations.h"
#include "dialogs/screenspalettecontent.h"
#include "dialogs/screenspaletteview.h"
#include "state/activedocumentbridge.h"
#include "state/documentstatemanager.h"
#include "state/undomanager.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

constexpr int editsPerKind = 101;
constexpr int builds = 21;
constexpr int activations = 51;

using Clock = std::chrono::steady_clock;

StalloraDocument document(int screens)
{
    StalloraDocument result = StalloraDocument::newDocument();
    result.project = BenchProject::build(screens, 20);
    for (int i = 0; i < screens; ++i)
        result.project.screens[i].components.resize((i * 7) % 21);
    return result;
}

void settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One document window's editing state, with its undo manager.
struct Window
{
    explicit Window(int screens)
    {
        manager->undoManager()->setUndoManager(undo);
        manager->loadDocument(document(screens));
        manager->setIsLoadingDocument(false);
    }
    ~Window() { ActiveDocumentBridge::shared().clearIfActive(manager.get()); }

    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    std::shared_ptr<UndoManager> undo = std::make_shared<UndoManager>();
};

std::unique_ptr<ScreensPaletteView> shownPalette()
{
    auto palette = std::make_unique<ScreensPaletteView>();
    palette->resize(280, 500);
    palette->show();
    settle();
    palette->repaint();
    return palette;
}

struct Timings
{
    std::vector<double> firstBuild;
    std::vector<double> activation;
    std::vector<double> rename;
    std::vector<double> duplicate;
};

// Every measurement for projects of `screens` screens.
Timings measure(int screens)
{
    Timings timings;
    Window window(screens);
    Window other(screens);
    ActiveDocumentBridge::shared().setActive(window.manager);
    for (int i = 0; i < builds; ++i) {
        const auto start = Clock::now();
        auto palette = shownPalette();
        timings.firstBuild.push_back(BenchProject::microsSince(start));
        palette.reset();
        settle();
    }

    auto palette = shownPalette();
    for (int i = 0; i < activations; ++i) {
        const auto start = Clock::now();
        ActiveDocumentBridge::shared().setActive(i % 2 ? window.manager : other.manager);
        settle();
        palette->repaint();
        timings.activation.push_back(BenchProject::microsSince(start));
    }
    ActiveDocumentBridge::shared().setActive(window.manager);
    settle();

    const auto timeRefresh = [&] {
        const auto start = Clock::now();
        settle();
        palette->repaint();
        const double elapsed = BenchProject::microsSince(start);
        if (palette->content()->isRefreshPending())
            std::fprintf(stderr, "warning: the palette did not refresh\n");
        return elapsed;
    };
    const auto middle = [&] {
        const auto all = window.manager->currentDocument()->project.screens;
        return all.at(all.size() / 2);
    };
    ScreenOperations operations(window.manager);
    for (int i = 0; i < editsPerKind; ++i) {
        window.manager->renameScreen(middle(), i % 2 ? QStringLiteral("Middle screen")
                                                     : QStringLiteral("Centre screen"));
        window.undo->closeEventGroup();
        timings.rename.push_back(timeRefresh());

        operations.duplicateScreen(middle());
        window.undo->closeEventGroup();
        timings.duplicate.push_back(timeRefresh());
        window.undo->undo();
        settle();
    }
    palette.reset();
    settle();
    return timings;
}

void report(const char *name, const std::vector<double> &large, const std::vector<double> &small,
            int target)
{
    const double large_ = BenchProject::median(large);
    const double small_ = BenchProject::median(small);
    std::printf("%-32s %5.2fx (target <= %d)  [median %.0f us vs %.0f us]\n", name, large_ / small_,
                target, large_, small_);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A first round warms up fonts, icons and styles, so that no measured one pays.
    measure(10);
    const Timings small = measure(10);
    const Timings medium = measure(200);
    const Timings large = measure(1000);
    std::printf("screens palette, median of %d builds, %d activations, %d edits of each kind\n",
                builds, activations, editsPerKind);
    report("first build, 1000 / 10 screens", large.firstBuild, small.firstBuild, 3);
    report("activation, 1000 / 10 screens", large.activation, small.activation, 3);
    report("rename middle, 200 / 10 screens", medium.rename, small.rename, 5);
    report("duplicate it, 200 / 10 screens", medium.duplicate, small.duplicate, 5);
    report("rename middle, 1000 / 10 screens", large.rename, small.rename, 5);
    report("duplicate it, 1000 / 10 screens", large.duplicate, small.duplicate, 5);
    return 0;
}
