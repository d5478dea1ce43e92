// Times the inspector's write-back of three kinds of edit on a project of 100 screens × 100
// components against the same edits on a project of 1 screen × 10: a Title's Rotation slider
// step, a keystroke in a Button's Caption (whose action editor lists every screen) and a commit
// of the X field. Each edit is timed from the control's user signal until the window's editing
// state announces a document that holds the new value; between edits the inspector's clock
// passes the interval and the delayed notices drain, untimed. Prints the large/small ratios;
// fails, printing no ratio, when an edit never reaches the document. Never a test.
#include "benchproject.h"
#include "editor/contentview.h"
#include "editor/editorservices.h"
#include "inspector/inspectorclock.h"
#include "inspector/inspectorpalettecontent.h"
#include "inspector/inspectorpaletteview.h"
#include "inspector/moderncomponentinspectorcontent.h"
#include "inspector/sections/buttonpropertiessection.h"
#include "inspector/sections/componentspecificsection.h"
#include "inspector/sections/positionsizesection.h"
#include "inspector/sections/textpropertiessection.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/activedocumentbridge.h"
#include "state/documentbinding.h"
#include "state/documentstatemanager.h"
#include "state/undomanager.h"
#include "widgets/stepslider.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>

#include <cstdio>
#include <functional>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr int editsPerKind = 300;

PlacedComponent benchComponent(ComponentType kind, StringMap properties)
{
    return PlacedComponent{.componentType = kind,
                           .position = {100, 100},
                           .size = {300, 80},
                           .properties = std::move(properties),
                           .zIndex = 1000};
}

struct Timings
{
    std::vector<double> rotation;
    std::vector<double> caption;
    std::vector<double> position;
    // Edits whose write the editing state never announced.
    int unseen = 0;
};

// An editor window on a project, with the inspector palette beside it.
class Bench
{
public:
    Bench(int screens, int componentsPerScreen) : m_binding(document(screens, componentsPerScreen))
    {
        // The editing state is the document's one writer and announces each write. Observed
        // before the editor's own observers exist, so that their work is not timed; the editing
        // state is the content view's, so any object is taken here and this window's told apart.
        m_announcements = NotificationCenter::defaultCenter().addObserver(
            NotificationNames::documentUpdated, nullptr, [this](const Notification &notification) {
                if (m_view && notification.object == m_view->documentManager().get())
                    observe();
            });
        m_view = new ContentView(m_binding, m_services);
        m_view->setWindowUndoManager(std::make_shared<UndoManager>());
        m_window.setCentralWidget(m_view);
        m_window.resize(1200, 800);
        m_window.show();
        settle();
        ActiveDocumentBridge::shared().setActive(m_view->documentManager());
        m_palette = new InspectorPaletteView(InspectorServices{.clock = m_clock});
        m_palette->resize(340, 900);
        m_palette->show();
        settle();
    }
    ~Bench()
    {
        NotificationCenter::defaultCenter().removeObserver(m_announcements);
        delete m_palette;
        ActiveDocumentBridge::shared().clearIfActive(m_view->documentManager().get());
    }

    void run(Timings &timings, int edits)
    {
        const KioskScreen first = m_binding.project().screens.at(0);
        select(first.components.at(first.components.size() - 2));
        auto *text = qobject_cast<TextPropertiesSection *>(section());
        for (int i = 0; i < edits; ++i) {
            StepSlider *slider = text->rotationSlider();
            const int action = slider->sliderPosition() >= slider->maximum()
                                   ? QAbstractSlider::SliderSingleStepSub
                                   : QAbstractSlider::SliderSingleStepAdd;
            timeUntil(
                timings.rotation, timings.unseen,
                [&] { slider->triggerAction(QAbstractSlider::SliderAction(action)); },
                [&](const StalloraDocument &d) {
                    return stored(d).properties.value(QStringLiteral("rotation")) ==
                           QString::number(qint64(slider->currentValue()));
                });
        }

        select(first.components.at(first.components.size() - 1));
        auto *button = qobject_cast<ButtonPropertiesSection *>(section());
        QLineEdit *caption = button->captionField();
        for (int i = 0; i < edits; ++i) {
            if (caption->text().size() > 40)
                caption->clear();
            const QString letter(QChar(u'a' + i % 26));
            timeUntil(
                timings.caption, timings.unseen,
                [&] {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, letter);
                    QApplication::sendEvent(caption, &press);
                },
                [&](const StalloraDocument &d) {
                    return stored(d).properties.value(QStringLiteral("title")) == caption->text();
                });
        }

        QLineEdit *x = inspector()->positionSize()->field(PositionSizeSection::Member::x);
        for (int i = 0; i < edits; ++i) {
            const QString value = QString::number(101 + i % 50);
            x->setText(value);
            timeUntil(
                timings.position, timings.unseen,
                [&] {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(x, &press);
                },
                [&](const StalloraDocument &d) {
                    return QString::number(qint64(stored(d).position.x)) == value;
                });
        }
    }

private:
    static StalloraDocument document(int screens, int componentsPerScreen)
    {
        StalloraDocument result;
        result.project = BenchProject::build(screens, componentsPerScreen);
        auto &first = result.project.screens[0];
        first.components.append(benchComponent(
            ComponentType::title, {{QStringLiteral("text"), QStringLiteral("Welcome")}}));
        first.components.append(benchComponent(ComponentType::button,
                                               {{QStringLiteral("title"), QStringLiteral("Go")}}));
        result.isLoadedFromDisk = true;
        return result;
    }

    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // What the editor does when the user clicks the component on its canvas.
    void select(const PlacedComponent &component)
    {
        m_view->selectComponent(component);
        const auto manager = m_view->documentManager();
        NotificationCenter::defaultCenter().post(
            NotificationNames::inspectorSelectionChanged, manager.get(),
            {{NotificationKeys::selectedScreen, QVariant::fromValue(*manager->selectedScreen())},
             {NotificationKeys::selectedComponent, QVariant::fromValue(component)}});
        m_selectedId = component.id;
        settle();
        // The new section's first interval passes.
        m_clock->advance(1s);
        settle();
    }

    ModernComponentInspectorContent *inspector() const
    {
        return m_palette->content()->componentInspector();
    }
    QWidget *section() const { return inspector()->specificSection()->section(); }

    PlacedComponent stored(const StalloraDocument &document) const
    {
        for (const PlacedComponent &c : document.project.screens.at(0).components)
            if (c.id == m_selectedId)
                return c;
        return {};
    }

    // The time from `act` until the editing state first announces a document that holds the
    // edit (`done`), taken by the announcement's first observer, so that the editor's own
    // reactions to it (its canvas, say) are not counted. An edit that is not announced within
    // the rounds gives no time and is counted in `unseen`.
    template<typename Act>
    void timeUntil(std::vector<double> &times, int &unseen, Act act,
                   std::function<bool(const StalloraDocument &)> done)
    {
        m_reached.reset();
        m_done = std::move(done);
        m_began = std::chrono::steady_clock::now();
        act();
        for (int round = 0; round < 1000 && !m_reached; ++round)
            QApplication::processEvents();
        m_done = nullptr;
        if (m_reached)
            times.push_back(*m_reached);
        else
            ++unseen;
        // Untimed: the interval passes and the delayed notices drain.
        m_clock->advance(200ms);
        settle();
    }

    void observe()
    {
        if (!m_done || m_reached)
            return;
        const std::optional<StalloraDocument> &current =
            m_view->documentManager()->currentDocument();
        if (current && m_done(*current))
            m_reached = BenchProject::microsSince(m_began);
    }

    DocumentBinding m_binding;
    EditorServices m_services;
    QMainWindow m_window;
    ContentView *m_view = nullptr;
    std::shared_ptr<ManualInspectorClock> m_clock = std::make_shared<ManualInspectorClock>();
    InspectorPaletteView *m_palette = nullptr;
    QUuid m_selectedId;
    std::function<bool(const StalloraDocument &)> m_done;
    std::chrono::steady_clock::time_point m_began;
    std::optional<double> m_reached;
    NotificationCenter::Token m_announcements = 0;
};

void report(const char *name, const std::vector<double> &large, const std::vector<double> &small)
{
    const double medianRatio = BenchProject::median(large) / BenchProject::median(small);
    const double p95Ratio =
        BenchProject::percentile(large, 0.95) / BenchProject::percentile(small, 0.95);
    std::printf("%-28s median %5.2fx (target <= 2)  p95 %5.2fx (target <= 2)  "
                "[median %.0f us vs %.0f us]\n",
                name, medianRatio, p95Ratio, BenchProject::median(large),
                BenchProject::median(small));
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Timings large;
    Timings small;
    {
        Bench bench(100, 100);
        bench.run(large, editsPerKind);
    }
    {
        Bench bench(1, 10);
        bench.run(small, editsPerKind);
    }
    if (const int unseen = large.unseen + small.unseen) {
        std::fprintf(stderr,
                     "inspector write-back: %d of %d edits never reached the window's document; "
                     "no figure is given\n",
                     unseen, 6 * editsPerKind);
        return 1;
    }
    std::printf("inspector write-back, 100 x 100 project / 1 x 10 project\n");
    report("Title rotation slider step", large.rotation, small.rotation);
    report("Button caption keystroke", large.caption, small.caption);
    report("X field commit", large.position, small.position);
    return 0;
}
