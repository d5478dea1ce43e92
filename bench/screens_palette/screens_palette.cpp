// Times the screens palette's answer to an edit on a project of 200 screens against the same
// edit on a project of 10 (each screen with 0 to 20 components): renaming the middle screen and
// duplicating it (each duplicate undone afterwards, untimed). An edit is made untimed; the time
// runs from there, through the palette's refresh on its next event-loop turn, to the end of a
// synchronous repaint of the palette. Also prints how long the palette takes to come up. Prints
// the large/small ratios of the medians; never a test.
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

struct Timings
{
    double firstBuild = 0;
    std::vector<double> rename;
    std::vector<double> duplicate;
};

class Bench
{
public:
    explicit Bench(int screens)
    {
        m_manager->undoManager()->setUndoManager(m_undo);
        m_manager->loadDocument(document(screens));
        m_manager->setIsLoadingDocument(false);
        ActiveDocumentBridge::shared().setActive(m_manager);
    }
    ~Bench()
    {
        m_palette.reset();
        ActiveDocumentBridge::shared().clearIfActive(m_manager.get());
        settle();
    }

    Timings run()
    {
        Timings timings;
        const auto start = Clock::now();
        m_palette = std::make_unique<ScreensPaletteView>();
        m_palette->resize(280, 500);
        m_palette->show();
        settle();
        m_palette->repaint();
        timings.firstBuild = BenchProject::microsSince(start);

        ScreenOperations operations(m_manager);
        for (int i = 0; i < editsPerKind; ++i) {
            const KioskScreen middle = this->middle();
            m_manager->renameScreen(middle, i % 2 ? QStringLiteral("Middle screen")
                                                  : QStringLiteral("Centre screen"));
            m_undo->closeEventGroup();
            timings.rename.push_back(timeRefresh());

            operations.duplicateScreen(this->middle());
            m_undo->closeEventGroup();
            timings.duplicate.push_back(timeRefresh());
            m_undo->undo();
            settle();
        }
        return timings;
    }

private:
    KioskScreen middle() const
    {
        const auto screens = m_manager->currentDocument()->project.screens;
        return screens.at(screens.size() / 2);
    }
    double timeRefresh()
    {
        const auto start = Clock::now();
        settle();
        m_palette->repaint();
        const double elapsed = BenchProject::microsSince(start);
        if (m_palette->content()->isRefreshPending())
            std::fprintf(stderr, "warning: the palette did not refresh\n");
        return elapsed;
    }

    std::shared_ptr<DocumentStateManager> m_manager = std::make_shared<DocumentStateManager>();
    std::shared_ptr<UndoManager> m_undo = std::make_shared<UndoManager>();
    std::unique_ptr<ScreensPaletteView> m_palette;
};

void report(const char *name, const std::vector<double> &large, const std::vector<double> &small)
{
    const double large_ = BenchProject::median(large);
    const double small_ = BenchProject::median(small);
    std::printf("%-22s %5.2fx (target <= 5)  [median %.0f us vs %.0f us]\n", name, large_ / small_,
                large_, small_);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A first palette warms up fonts, icons and styles, so that neither measured one pays.
    {
        Bench warmUp(10);
        warmUp.run();
    }
    Timings large;
    Timings small;
    {
        Bench bench(200);
        large = bench.run();
    }
    {
        Bench bench(10);
        small = bench.run();
    }
    std::printf("screens palette, 200 screens / 10 screens (median of %d edits)\n", editsPerKind);
    report("rename middle screen", large.rename, small.rename);
    report("duplicate it", large.duplicate, small.duplicate);
    std::printf("first build: %.1f ms (200 screens), %.1f ms (10 screens)\n",
                large.firstBuild / 1000, small.firstBuild / 1000);
    return 0;
}
