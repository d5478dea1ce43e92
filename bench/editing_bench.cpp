// Times the editing state's structural edits on a large project against one deep copy of it, and
// measures what 1000 undo steps keep in memory. Run by hand; never a test.
#include "benchproject.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/documentstatemanager.h"

#include <QGuiApplication>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <random>

namespace {

using ZOrderAction = DocumentStateManager::ZOrderAction;

// Figures of one run: edit times, the median deep copy, and the heap that the undo history held.
struct Result
{
    double medianMicros;
    double p95Micros;
    double deepCopyMicros;
    // In-use heap bytes, as mallinfo2 counts them, before minus after every undo action is
    // removed.
    long undoBytes;
    int steps;
};

// Selects, by identifier, a random screen that has components and one of them.
bool selectRandomComponent(DocumentStateManager &manager, std::mt19937 &random)
{
    // A copy of the current project is taken on each call, so each pick sees the screens and
    // components as earlier edits left them. It is made before the clock starts and so is never
    // timed.
    const KioskProject project = manager.currentDocument()->project;
    QList<qsizetype> candidates;
    for (qsizetype i = 0; i < project.screens.size(); ++i)
        if (!project.screens.at(i).components.isEmpty())
            candidates.append(i);
    // This happens once deletes have emptied every screen; the run then stops early and times
    // fewer edits than it was asked for.
    if (candidates.isEmpty())
        return false;
    const KioskScreen &screen =
        project.screens.at(candidates.at(qsizetype(random() % candidates.size())));
    manager.setSelectedScreen(screen);
    manager.setSelectedComponent(
        screen.components.at(qsizetype(random() % screen.components.size())));
    return true;
}

// Builds the project, times five deep copies of it, then loads it into a manager with undo and
// times `edits` edits that cycle through eight kinds.
Result run(int screens, int componentsPerScreen, int edits)
{
    const KioskProject project = BenchProject::build(screens, componentsPerScreen);
    std::vector<double> deepCopies;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const KioskProject copy = BenchProject::deepCopy(project);
        deepCopies.push_back(BenchProject::microsSince(start));
    }

    auto manager = std::make_shared<DocumentStateManager>();
    auto undo = std::make_shared<UndoManager>();
    // The undo manager is attached before the document loads, so every timed edit records its undo
    // actions in `undo`.
    manager->undoManager()->setUndoManager(undo);
    // The window's side: every update is copied into its own binding.
    StalloraDocument binding;
    // The observer copies the whole current document into `binding` on every documentUpdated
    // notification, as the window does.
    const auto token = NotificationCenter::defaultCenter().addObserver(
        NotificationNames::documentUpdated, manager.get(),
        [&](const Notification &) { binding = *manager->currentDocument(); });

    StalloraDocument document = StalloraDocument::newDocument();
    document.project = project;
    manager->loadDocument(document);
    // The fixed seed gives every run the same sequence of picks.
    std::mt19937 random(7);
    selectRandomComponent(*manager, random);
    // A component is copied up front so that the paste edits (kind 7) always have something to
    // paste.
    manager->copySelectedComponent();

    const ZOrderAction stacking[] = {ZOrderAction::bringForward, ZOrderAction::sendBackward,
                                     ZOrderAction::bringToFront, ZOrderAction::sendToBack};
    std::vector<double> times;
    for (int i = 0; i < edits; ++i) {
        // Kind 0 adds a screen, 1 duplicates, 2 deletes, 3 to 6 pick a stacking action, and 7
        // pastes. For example, i = 13 gives kind 5, which applies stacking[2], bringToFront.
        const int kind = i % 8;
        // The selection is made before the clock starts, so it is left out of the edit's time.
        if (!selectRandomComponent(*manager, random))
            break;
        const auto start = std::chrono::steady_clock::now();
        switch (kind) {
        case 0:
            manager->addScreen();
            break;
        case 1:
            manager->duplicateSelectedComponent();
            break;
        case 2:
            manager->deleteSelectedComponent();
            break;
        case 7:
            manager->pasteComponent();
            break;
        default:
            manager->applyZOrder(stacking[kind - 3]);
            break;
        }
        times.push_back(BenchProject::microsSince(start));
        // Closing the group after each edit makes every edit its own undo step, so 1000 edits
        // leave up to 1000 steps.
        undo->closeEventGroup();
    }
    const size_t heapWithUndo = mallinfo2().uordblks;
    undo->removeAllActions();
    const size_t heapAfter = mallinfo2().uordblks;
    NotificationCenter::defaultCenter().removeObserver(token);

    // `steps` counts the edits that were timed, which is fewer than `edits` when the loop broke.
    return Result{BenchProject::median(times), BenchProject::percentile(times, 0.95),
                  BenchProject::median(deepCopies), long(heapWithUndo) - long(heapAfter),
                  int(times.size())};
}

void report(const char *label, const Result &r)
{
    std::printf("%s: %d edits\n", label, r.steps);
    std::printf("  deep copy of the project            %10.0f us\n", r.deepCopyMicros);
    // The deep copy's time divided by the edit's time. For example, 20000 us against 100 us prints
    // 1/200.
    std::printf("  median edit                         %10.1f us = 1/%.0f of a deep copy\n",
                r.medianMicros, r.deepCopyMicros / r.medianMicros);
    std::printf("  95th percentile edit                %10.1f us = 1/%.0f of a deep copy\n",
                r.p95Micros, r.deepCopyMicros / r.p95Micros);
    std::printf("  undo memory                         %10.2f MB, %.0f bytes per step\n",
                double(r.undoBytes) / (1024 * 1024), double(r.undoBytes) / r.steps);
}

} // namespace

int main(int argc, char **argv)
{
    // An offscreen platform lets the run work without a display; a platform that is already set is
    // kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const Result large = run(100, 100, 1000);
    const Result small = run(10, 10, 1000);
    report("100 screens x 100 components", large);
    report("10 screens x 10 components", small);
    std::printf("median edit, 100x100: 1/%.0f of a deep copy (target: at most 1/50)\n",
                large.deepCopyMicros / large.medianMicros);
    std::printf("undo memory of 1000 steps, 100x100: %.2f MB (target < 20 MB)\n",
                double(large.undoBytes) / (1024 * 1024));
    // Per-step undo bytes compared across two projects, one 100 times the other's size. For
    // example, 2000 bytes against 1000 bytes per step prints 2.00.
    std::printf("bytes per undo step, 100x100 / 10x10: %.2f (target <= 2)\n",
                (double(large.undoBytes) / large.steps) / (double(small.undoBytes) / small.steps));
    return 0;
}
