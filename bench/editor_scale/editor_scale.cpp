// The editor at scale: the real editor window with its inspector palette shown, on one screen of
// scattered components of the drawn kinds, timing each operation on a crowded screen against a
// sparse one. Each operation is timed until its effect shows: the inspector showing the clicked
// component, or the canvas having repainted. Also prints, for information, the longest single
// event dispatch during each operation at 10,000 components and during opening 100,000.
// Offscreen; run a Release build. Prints each ratio beside its target; never a test.
#include "benchproject.h"
#include "benchwidgets.h"
#include "paintcounter.h"

#include "app/documentwindow.h"
#include "app/stalloraapp.h"
#include "editor/advancedcanvasview.h"
#include "editor/canvasitems.h"
#include "editor/contentview.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/inspectorpalettecontent.h"
#include "inspector/inspectorpaletteview.h"
#include "inspector/moderncomponentinspectorcontent.h"
#include "inspector/sections/positionsizesection.h"
#include "model/stalloradocument.h"
#include "platform/userdefaults.h"
#include "state/documentstatemanager.h"
#include "state/undomanager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr qint64 giveUpMs = 3000;
// The operation being timed, named in a warning when it never finishes.
const char *timedOperation = "";

using BenchWidgets::sendMouse;

BenchWidgets::TimingApplication *timingApp()
{
    return BenchWidgets::TimingApplication::instance();
}

enum class Kind
{
    drawn,
    rectangles
};

QString writeProject(const QTemporaryDir &dir, const QString &imagePath, int count, Kind kind)
{
    KioskScreen screen{.name = QStringLiteral("Scale")};
    screen.resolution.width = screenWidth;
    screen.resolution.height = screenHeight;
    screen.components =
        BenchProject::scatteredComponents(imagePath, count, screenWidth, screenHeight, 11);
    if (kind == Kind::rectangles) {
        for (PlacedComponent &component : screen.components) {
            component.componentType = ComponentType::shape;
            component.properties = {{QStringLiteral("shapeType"), QStringLiteral("rectangle")},
                                    {QStringLiteral("fillColor"), QStringLiteral("#5080C0")}};
        }
    }
    StalloraDocument document = StalloraDocument::newDocument();
    document.project.screens = {screen};
    // Every drag step moves the component: snapped, most would leave it where it was.
    document.project.settings.snapToGrid = false;
    const QString path = dir.filePath(
        QStringLiteral("Scale-%1-%2.kiosk").arg(count).arg(kind == Kind::drawn ? "d" : "r"));
    document.writeFile(path);
    return path;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Lets what an operation left waiting run out before the next one is timed: the inspector
// announces each write once more 50 ms later, and the editor takes that announcement in.
void settleFully()
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 80)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    settle();
}

// Runs the event loop until `done`, and returns the milliseconds since `began`.
double waitUntil(const QElapsedTimer &began, const std::function<bool()> &done)
{
    while (!done() && began.elapsed() < giveUpMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!done())
        std::fprintf(stderr, "warning: %s never finished\n", timedOperation);
    return double(began.nsecsElapsed()) / 1e6;
}

struct Figures
{
    std::vector<double> times;
    // Of each time, how long the canvas painted, and how long its scene spent on its own upkeep.
    std::vector<double> paints;
    std::vector<double> upkeeps;
    double longestMs = 0;

    // Times `act` until `done`, and notes the longest dispatch meanwhile.
    void time(const std::function<void()> &act, const std::function<bool()> &done)
    {
        BenchWidgets::TimingApplication *app = timingApp();
        app->longestMs = app->paintMs = app->upkeepMs = 0;
        QElapsedTimer began;
        began.start();
        act();
        times.push_back(waitUntil(began, done));
        paints.push_back(app->paintMs);
        upkeeps.push_back(app->upkeepMs);
        longestMs = std::max(longestMs, app->longestMs);
    }
    double median() const { return BenchProject::median(times); }
    // What is neither the paint nor the scene's upkeep: the editor's own work.
    double medianRest() const
    {
        std::vector<double> rest;
        for (size_t i = 0; i < times.size(); ++i)
            rest.push_back(times[i] - paints[i] - upkeeps[i]);
        return BenchProject::median(rest);
    }
};

// How long opening took until the first paint and until every component had its view, and the
// longest dispatch meanwhile.
struct Opening
{
    std::vector<double> painted;
    std::vector<double> built;
    double longestMs = 0;
};

// One editor window on a project file, the inspector palette shown beside it, timed only once
// every component has its view.
class Session
{
public:
    Session(StalloraApp &app, const QString &path, Opening *opening = nullptr)
    {
        QElapsedTimer began;
        began.start();
        timingApp()->longestMs = 0;
        m_window = app.documents().openDocument(path);
        if (!m_window)
            qFatal("the project did not open");
        m_viewport = canvas()->viewport();
        m_viewport->installEventFilter(&m_paints);
        timingApp()->paintsOf = m_viewport;
        timingApp()->upkeepOf = canvas()->scene();
        const double painted = waitUntil(began, [this] { return m_paints.paints > 0; });
        // Slices of a large page follow, a turn at a time.
        while (!canvas()->page() || !canvas()->page()->isComplete())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double built = double(began.nsecsElapsed()) / 1e6;
        if (opening) {
            opening->painted.push_back(painted);
            opening->built.push_back(built);
            opening->longestMs = std::max(opening->longestMs, timingApp()->longestMs);
        }
        m_palette = qobject_cast<InspectorPaletteView *>(
            app.palettes().open(QStringLiteral("inspector"))->findChild<InspectorPaletteView *>());
        settle();
    }
    ~Session()
    {
        m_viewport->removeEventFilter(&m_paints);
        timingApp()->paintsOf = timingApp()->upkeepOf = nullptr;
        m_window->closeDiscardingChanges();
        settle();
    }

    ContentView *content() const { return m_window->contentView(); }
    AdvancedCanvasView *canvas() const { return content()->canvas(); }
    DocumentStateManager &manager() const { return *content()->documentManager(); }

    struct Top
    {
        QUuid id;
        ComponentType kind{};
        QPoint pixel;
    };

    // The component drawn on top at the middle of `component`, and the viewport pixel there.
    Top topAt(const PlacedComponent &component) const
    {
        const QPoint pixel =
            canvas()->mapFromScene(QPointF(component.position.x + component.size.width / 2,
                                           component.position.y + component.size.height / 2));
        if (const DraggableComponentView *view = canvas()->componentViewAt(pixel))
            return {view->component().id, view->component().componentType, pixel};
        return {{}, {}, pixel};
    }

    QUuid shownInInspector() const
    {
        InspectorPaletteContent *inspector = m_palette ? m_palette->content() : nullptr;
        if (!inspector || !inspector->componentInspector())
            return {};
        const auto binding = inspector->componentBinding();
        return binding ? binding->value().id : QUuid();
    }

    const QList<PlacedComponent> &components() const
    {
        return m_window->binding().project().screens.at(0).components;
    }

    // Clicks the component on top somewhere in the middle of the screen, a different one each
    // time, timed until the inspector shows it. The round decides its kind, so that every size
    // of screen is timed on the same kinds: an image costs a few times what a label does.
    void click(Figures &figures, int round)
    {
        const QList<PlacedComponent> &all = components();
        const ComponentType kind = BenchProject::scatteredKind(round);
        qsizetype tried = 0;
        for (qsizetype i = (qsizetype(round) * 7919) % all.size();; i = (i + 1) % all.size()) {
            const auto [id, topKind, pixel] = topAt(all.at(i));
            if (id.isNull() || id == shownInInspector() || !m_viewport->rect().contains(pixel))
                continue;
            // Any kind, on a screen where that one is never on top.
            if (topKind != kind && ++tried < all.size())
                continue;
            figures.time(
                [&] {
                    sendMouse(m_viewport, pixel, QEvent::MouseButtonPress);
                    sendMouse(m_viewport, pixel, QEvent::MouseButtonRelease);
                },
                [&, target = id] { return shownInInspector() == target; });
            break;
        }
        settleFully();
    }

    // Times each painted step of a drag of the selected component.
    void drag(Figures &figures, int steps)
    {
        const auto selected = manager().selectedComponent();
        if (!selected)
            return;
        // The component on top there is the one that moves; it is selected first.
        QPoint pointer = topAt(*selected).pixel;
        sendMouse(m_viewport, pointer, QEvent::MouseButtonPress);
        sendMouse(m_viewport, pointer, QEvent::MouseButtonRelease);
        settle();
        sendMouse(m_viewport, pointer, QEvent::MouseButtonPress);
        pointer += QPoint(12, 0);
        sendMouse(m_viewport, pointer, QEvent::MouseMove);
        settle();
        for (int step = 0; step < steps; ++step) {
            pointer += QPoint(step < steps / 2 ? 4 : -4, step % 3 - 1);
            const int before = m_paints.paints;
            figures.time([&] { sendMouse(m_viewport, pointer, QEvent::MouseMove); },
                         [&] { return m_paints.paints > before; });
        }
        sendMouse(m_viewport, pointer, QEvent::MouseButtonRelease);
        settleFully();
    }

    // Times `act` until the canvas has repainted.
    void untilPainted(Figures &figures, const std::function<void()> &act)
    {
        const int before = m_paints.paints;
        figures.time(act, [&] { return m_paints.paints > before; });
        settleFully();
    }

    QLineEdit *xField() const
    {
        auto *inspector = m_palette->content()->componentInspector();
        return inspector ? inspector->positionSize()->field(PositionSizeSection::Member::x)
                         : nullptr;
    }

    void undo() { m_window->undoManager()->undo(); }

private:
    DocumentWindow *m_window = nullptr;
    QWidget *m_viewport = nullptr;
    PaintCounter m_paints;
    InspectorPaletteView *m_palette = nullptr;
};

using Results = std::map<std::string, Figures>;

// Every operation but opening and zooming, on a screen of `count` components.
void edit(StalloraApp &app, const QString &path, Results &results)
{
    Session session(app, path);
    timedOperation = "click";
    for (int round = 0; round < 15; ++round)
        session.click(results["click"], round);
    session.click(results["click-untimed"], 99);
    timedOperation = "drag";
    for (int round = 0; round < 4; ++round)
        session.drag(results["drag"], 30);
    timedOperation = "x";
    for (int round = 0; round < 15; ++round) {
        QLineEdit *x = session.xField();
        if (!x)
            break;
        x->setText(QString::number(300 + (round % 2) * 40));
        session.untilPainted(results["x"], [&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(x, &press);
        });
    }
    using Z = DocumentStateManager::ZOrderAction;
    const std::vector<std::pair<std::string, std::function<void()>>> operations = {
        {"duplicate", [&] { session.manager().duplicateSelectedComponent(); }},
        {"delete", [&] { session.manager().deleteSelectedComponent(); }},
        {"send to back", [&] { session.manager().applyZOrder(Z::sendToBack); }},
    };
    for (const auto &[name, operation] : operations) {
        timedOperation = name.c_str();
        for (int round = 0; round < 6; ++round) {
            session.click(results["click-untimed"], 100 + round);
            session.untilPainted(results[name], operation);
            session.untilPainted(results[name + " undo"], [&] { session.undo(); });
        }
    }
}

void zoom(StalloraApp &app, const QString &path, Figures &figures)
{
    Session session(app, path);
    for (int round = 0; round < 5; ++round) {
        session.untilPainted(figures, [&] { session.content()->zoomIn(); });
        session.content()->zoomOut();
        settle();
    }
}

double decodeMs(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const StalloraDocument document = StalloraDocument::readFile(path);
    if (document.project.screens.isEmpty())
        std::fprintf(stderr, "decoded nothing\n");
    return double(timer.nsecsElapsed()) / 1e6;
}

void row(const char *name, double large, double small, double target)
{
    std::printf("%-44s %6.2fx (target <= %.0f)  [%.1f ms vs %.1f ms]\n", name, large / small,
                target, large, small);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchWidgets::TimingApplication application(argc, argv);
    QTemporaryDir dir;
    // Never the user's own preferences or recent documents.
    UserDefaults::setStandardFilePath(dir.filePath(QStringLiteral("defaults.ini")));
    const bool withHundredThousand = !QCoreApplication::arguments().contains(u"--quick"_qs);

    const QString imagePath = dir.filePath(QStringLiteral("picture.png"));
    BenchProject::writePicture(imagePath, {400, 200}, {200, 200}, {180, 90});

    const QString p100 = writeProject(dir, imagePath, 100, Kind::drawn);
    const QString p1k = writeProject(dir, imagePath, 1000, Kind::drawn);
    const QString p10k = writeProject(dir, imagePath, 10000, Kind::drawn);
    const QString r10k = writeProject(dir, imagePath, 10000, Kind::rectangles);

    StalloraApp app;
    Results at100, at1k, at10k;
    edit(app, p100, at100);
    edit(app, p1k, at1k);
    edit(app, p10k, at10k);

    Opening open10k;
    std::vector<double> decode10k;
    for (int run = 0; run < 3; ++run) {
        decode10k.push_back(decodeMs(p10k));
        Session session(app, p10k, &open10k);
    }
    Figures zoomDrawn, zoomPlain;
    zoom(app, p10k, zoomDrawn);
    zoom(app, r10k, zoomPlain);

    std::printf("editor at scale, medians\n");
    row("click -> inspector shows it, 10000 / 1000", at10k["click"].median(),
        at1k["click"].median(), 2);
    row("drag step until repainted, 10000 / 100", at10k["drag"].median(), at100["drag"].median(),
        2);
    row("X field commit until repainted, 10000 / 1000", at10k["x"].median(), at1k["x"].median(), 3);
    for (const char *name : {"duplicate", "delete", "send to back"}) {
        const std::string undo = std::string(name) + " undo";
        const double large = at10k[name].median() + at10k[undo].median();
        const double small = at1k[name].median() + at1k[undo].median();
        row((std::string(name) + " and its undo, 10000 / 1000").c_str(), large, small, 3);
    }
    row("open until painted, 10000 / decoding alone", BenchProject::median(open10k.painted),
        BenchProject::median(decode10k), 3);
    row("zoom in, 10000 drawn / 10000 rectangles", zoomDrawn.median(), zoomPlain.median(), 10);

    // Repainting what overlaps the change may grow with the screen's density; the rest should not.
    std::printf("where each edit and its undo went, medians at 10000 / 1000 (for information)\n");
    const std::pair<const char *, const char *> edits[] = {{"x", "X commit"},
                                                           {"duplicate", "duplicate"},
                                                           {"delete", "delete"},
                                                           {"send to back", "send to back"}};
    for (const auto &[name, label] : edits) {
        const std::string undo = std::string(name) + " undo";
        // The edit's figure plus its undo's, where it has one.
        const auto both = [&](Results &at, double (*part)(const Figures &)) {
            return part(at[name]) + (at.count(undo) ? part(at[undo]) : 0);
        };
        constexpr auto paint = [](const Figures &f) { return BenchProject::median(f.paints); };
        constexpr auto upkeep = [](const Figures &f) { return BenchProject::median(f.upkeeps); };
        constexpr auto rest = [](const Figures &f) { return f.medianRest(); };
        std::printf("  %-13s paint %5.2f / %4.2f ms, the scene's upkeep %4.2f / %4.2f ms, "
                    "the rest %5.2f / %5.2f ms (%.2fx)\n",
                    label, both(at10k, paint), both(at1k, paint), both(at10k, upkeep),
                    both(at1k, upkeep), both(at10k, rest), both(at1k, rest),
                    both(at10k, rest) / both(at1k, rest));
    }
    std::printf("longest single event dispatch at 10000 (for information)\n");
    for (const char *name : {"click", "drag", "x", "duplicate", "duplicate undo", "delete",
                             "delete undo", "send to back", "send to back undo"})
        std::printf("  %-20s %8.1f ms\n", name, at10k[name].longestMs);
    std::printf("  %-20s %8.1f ms (painted after %.0f ms, every component shown after %.0f ms)\n",
                "open", open10k.longestMs, BenchProject::median(open10k.painted),
                BenchProject::median(open10k.built));
    std::printf("  %-20s %8.1f ms\n", "zoom in", zoomDrawn.longestMs);
    if (withHundredThousand) {
        const QString p100k = writeProject(dir, imagePath, 100000, Kind::drawn);
        Opening open100k;
        {
            Session session(app, p100k, &open100k);
        }
        std::printf("  %-20s %8.1f ms (painted after %.0f ms, every component shown after %.0f ms; "
                    "decoding alone %.0f ms)\n",
                    "open 100000", open100k.longestMs, open100k.painted.front(),
                    open100k.built.front(), decodeMs(p100k));
    }
    return 0;
}
