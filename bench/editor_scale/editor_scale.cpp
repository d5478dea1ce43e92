// The editor at scale: the real editor window with its inspector palette shown, on one screen of
// scattered components of the drawn kinds (pictures from a real PNG, titles, labels, buttons,
// shapes and icons), timing each operation on a crowded screen against a sparse one, or against
// the same operation on a page of plain rectangles of the same count and sizes. Each operation is
// timed until its effect shows: the inspector showing the clicked component, or the canvas having
// repainted, as its viewport's paint events tell. An operation whose effect never shows fails its
// row, which then gives no ratio, and the run ends non-zero. Also prints the longest single event
// dispatch during each operation at 10,000 components and during opening 100,000, and the peak
// memory of a shown 10,000-component screen against its decoded document. Openings are timed
// until the repaint after the last view is made, each size once a window of it has been open
// before (the first opening of 100,000 is printed too, for information).
// Offscreen by default; QT_QPA_PLATFORM=xcb runs it on a real X display. Run a Release build.
// --quick leaves out the 100,000-component screen. Prints each ratio beside its target; never a
// test.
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
#include "model/pathresolver.h"
#include "model/stalloradocument.h"
#include "platform/userdefaults.h"
#include "state/documentstatemanager.h"
#include "state/undomanager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr qint64 giveUpMs = 3000;
// Opening 100,000 components, a slice at a time, takes minutes on a slow machine.
constexpr qint64 openGiveUpMs = 600000;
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

// Runs the event loop until `done`, and returns the milliseconds since `began`; nothing when
// `done` did not come true within `limitMs`.
std::optional<double> waitUntil(const QElapsedTimer &began, const std::function<bool()> &done,
                                qint64 limitMs = giveUpMs)
{
    while (!done() && began.elapsed() < limitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!done()) {
        std::fprintf(stderr, "%s: its effect did not show within %lld ms\n", timedOperation,
                     limitMs);
        return std::nullopt;
    }
    return double(began.nsecsElapsed()) / 1e6;
}

struct Figures
{
    // Of the timings whose effect showed.
    std::vector<double> times;
    // Timings whose effect never showed; any fails the rows that use these figures.
    int unseen = 0;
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
        const std::optional<double> ms = waitUntil(began, done);
        longestMs = std::max(longestMs, app->longestMs);
        if (!ms) {
            ++unseen;
            return;
        }
        times.push_back(*ms);
        paints.push_back(app->paintMs);
        upkeeps.push_back(app->upkeepMs);
    }
    // Every timing saw its effect, and there was at least one.
    bool seen() const { return unseen == 0 && !times.empty(); }
    // Counts an operation that did not take effect at all (a zoom that left the zoom as it was,
    // say) as a timing that never saw its effect.
    void missed(const char *why)
    {
        std::fprintf(stderr, "%s: %s\n", timedOperation, why);
        ++unseen;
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
    // Openings that never painted or never showed every component.
    int unseen = 0;
    bool seen() const { return unseen == 0 && !built.empty(); }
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
        timedOperation = "open";
        const std::optional<double> painted = waitUntil(
            began, [this] { return m_paints.paints > 0; }, openGiveUpMs);
        // Slices of a large page follow, a turn at a time.
        const bool complete =
            waitUntil(
                began, [this] { return canvas()->page() && canvas()->page()->isComplete(); },
                openGiveUpMs)
                .has_value();
        // The views of the last slice show with the repaint that follows it.
        double built = double(began.nsecsElapsed()) / 1e6;
        for (int round = 0; complete && round < 10; ++round) {
            const int before = m_paints.paints;
            QApplication::processEvents();
            if (m_paints.paints > before)
                built = double(began.nsecsElapsed()) / 1e6;
        }
        if (opening) {
            if (painted && complete) {
                opening->painted.push_back(*painted);
                opening->built.push_back(built);
            } else {
                ++opening->unseen;
            }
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

    // Times a drag of the selected component: its first step, from the press until the first
    // move past the distance at which a move starts has been painted (`first`), each painted
    // step after it (`steps`), and its end, from the release until the canvas has repainted
    // (`end`).
    void drag(Figures &first, Figures &figures, Figures &end, int steps)
    {
        const auto selected = manager().selectedComponent();
        if (!selected) {
            figures.missed("nothing was selected to drag");
            return;
        }
        // The component on top there is the one that moves; it is selected first.
        QPoint pointer = topAt(*selected).pixel;
        sendMouse(m_viewport, pointer, QEvent::MouseButtonPress);
        sendMouse(m_viewport, pointer, QEvent::MouseButtonRelease);
        settleFully();
        const auto grabbed = manager().selectedComponent();
        int before = 0;
        first.time(
            [&] {
                sendMouse(m_viewport, pointer, QEvent::MouseButtonPress);
                // A paint within the press itself is not the move's.
                before = m_paints.paints;
                pointer += QPoint(12, 0);
                sendMouse(m_viewport, pointer, QEvent::MouseMove);
            },
            [&] { return m_paints.paints > before; });
        if (!canvas()->isDragging())
            first.missed("the press and the first move did not start a drag");
        settle();
        for (int step = 0; step < steps; ++step) {
            pointer += QPoint(step < steps / 2 ? 4 : -4, step % 3 - 1);
            before = m_paints.paints;
            figures.time([&] { sendMouse(m_viewport, pointer, QEvent::MouseMove); },
                         [&] { return m_paints.paints > before; });
        }
        before = m_paints.paints;
        end.time([&] { sendMouse(m_viewport, pointer, QEvent::MouseButtonRelease); },
                 [&] { return m_paints.paints > before; });
        const auto dropped = manager().selectedComponent();
        if (!grabbed || !dropped || dropped->id != grabbed->id ||
            dropped->position == grabbed->position)
            end.missed("the release left the component where it was");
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

    // Times a repaint of the whole visible canvas, as an expose would ask for it.
    void repaintWhole(Figures &figures)
    {
        untilPainted(figures, [&] { m_viewport->update(); });
    }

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
    timedOperation = "repaint";
    for (int round = 0; round < 6; ++round)
        session.repaintWhole(results["repaint"]);
    timedOperation = "drag";
    for (int round = 0; round < 6; ++round)
        session.drag(results["drag first"], results["drag"], results["drag end"], 30);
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

// Zooms in, scrolls the zoomed canvas by what a notch of the wheel scrolls and zooms out again,
// each timed until the canvas has repainted.
void zoom(StalloraApp &app, const QString &path, Results &results)
{
    Session session(app, path);
    AdvancedCanvasView *canvas = session.canvas();
    for (int round = 0; round < 6; ++round) {
        const double fitted = canvas->zoom();
        timedOperation = "zoom in";
        session.untilPainted(results["zoom in"], [&] { session.content()->zoomIn(); });
        if (canvas->zoom() <= fitted)
            results["zoom in"].missed("the zoom did not grow");
        // Further in, untimed, until the page is larger than the view.
        for (int more = 0; more < 10 && canvas->verticalScrollBar()->maximum() <= 0; ++more) {
            session.content()->zoomIn();
            settleFully();
        }
        timedOperation = "scroll";
        QScrollBar *bar = canvas->verticalScrollBar();
        const int from = bar->value();
        const int by = QApplication::wheelScrollLines() * bar->singleStep();
        const int to = from + by <= bar->maximum() ? from + by : from - by;
        session.untilPainted(results["scroll"], [&] { bar->setValue(to); });
        if (bar->value() == from)
            results["scroll"].missed("the canvas did not scroll");
        timedOperation = "zoom out";
        const double zoomed = canvas->zoom();
        session.untilPainted(results["zoom out"], [&] { session.content()->zoomOut(); });
        if (canvas->zoom() >= zoomed)
            results["zoom out"].missed("the zoom did not shrink");
        // Back to where the round began, untimed.
        for (int back = 0; back < 20 && canvas->zoom() > fitted; ++back) {
            session.content()->zoomOut();
            settleFully();
        }
    }
}

// One line of /proc/self/status ("VmRSS", "VmHWM"), in bytes.
double statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

// Resident memory now, after what was freed has gone back to the system.
double residentBytes()
{
    malloc_trim(0);
    return statusBytes("VmRSS");
}

struct Memory
{
    // What the decoded document adds to the process while it is kept.
    double decoded = 0;
    // How far the process's peak rose above where it stood, opening the document's window until
    // every component was shown, and where it stood then.
    double peak = 0;
    double shown = 0;
    bool seen = false;
};

// The memory of a window showing every component of `path` against its decoded document, from
// the resident set (VmRSS) and its high-water mark (VmHWM), the latter reset just before the
// window opens (clear_refs 5). Freed memory goes back to the system before each reading.
Memory memory(StalloraApp &app, const QString &path)
{
    Memory result;
    {
        const double before = residentBytes();
        const StalloraDocument document = StalloraDocument::readFile(path);
        result.decoded = residentBytes() - before;
        if (document.project.screens.isEmpty())
            return result;
    }
    const double before = residentBytes();
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
        std::fprintf(stderr, "memory: the peak of the resident set could not be reset\n");
        return result;
    }
    clear.close();
    Opening opening;
    {
        Session session(app, path, &opening);
        result.peak = statusBytes("VmHWM") - before;
        result.shown = residentBytes() - before;
    }
    result.seen = opening.seen() && result.decoded > 0 && statusBytes("VmHWM") > 0;
    return result;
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

// Set by a row that could not be measured: the run then ends non-zero.
bool failed = false;

// `note` follows the two figures.
void row(const char *name, double large, double small, double target, const std::string &note = {})
{
    std::printf("%-52s %6.2fx (target <= %g)  [%.1f ms vs %.1f ms%s]\n", name, large / small,
                target, large, small, note.c_str());
}

// A row whose timings did not all see their effect: it says so and gives no ratio.
void failedRow(const char *name, const char *why)
{
    std::printf("%-52s FAILED: %s\n", name, why);
    failed = true;
}

// The ratio of two medians, each over timings that all saw their effect.
void row(const char *name, const std::vector<const Figures *> &large,
         const std::vector<const Figures *> &small, double target, const std::string &note = {})
{
    double largeMs = 0;
    double smallMs = 0;
    for (const auto &[side, sum] : {std::pair{&large, &largeMs}, std::pair{&small, &smallMs}})
        for (const Figures *figures : *side) {
            if (!figures->seen()) {
                failedRow(name, "an operation's effect never showed; no ratio is given");
                return;
            }
            *sum += figures->median();
        }
    row(name, largeMs, smallMs, target, note);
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
    // The image components must show the picture itself, not the placeholder of a missing one.
    if (PathResolver::loadImage(imagePath).size() != QSize(400, 200)) {
        std::fprintf(stderr, "the picture %s does not load\n", qPrintable(imagePath));
        return 1;
    }

    const QString p100 = writeProject(dir, imagePath, 100, Kind::drawn);
    const QString p1k = writeProject(dir, imagePath, 1000, Kind::drawn);
    const QString p10k = writeProject(dir, imagePath, 10000, Kind::drawn);
    const QString r10k = writeProject(dir, imagePath, 10000, Kind::rectangles);

    StalloraApp app;
    std::printf("editor at scale on %s, medians\n", qPrintable(QGuiApplication::platformName()));
    // First, while the heap is fresh: a small window warms up what every window shares.
    {
        Session warm(app, p100);
    }
    const Memory memory10k = memory(app, p10k);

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
    Results zoomDrawn, zoomPlain;
    zoom(app, p10k, zoomDrawn);
    zoom(app, r10k, zoomPlain);
    Opening open100k;
    Opening first100k;
    double decode100k = 0;
    if (withHundredThousand) {
        const QString p100k = writeProject(dir, imagePath, 100000, Kind::drawn);
        // As the 10,000 screen is timed only once a window of it has been open, so is this one:
        // the first opening of each size also grows the process's heap to hold it.
        {
            Session first(app, p100k, &first100k);
        }
        for (int run = 0; run < 2; ++run) {
            Session session(app, p100k, &open100k);
        }
        decode100k = decodeMs(p100k);
    }

    row("click -> inspector shows it, 10000 / 1000", {&at10k["click"]}, {&at1k["click"]}, 2);
    row("drag step until repainted, 10000 / 100", {&at10k["drag"]}, {&at100["drag"]}, 2);
    row("drag's first step, 10000 / full repaint 10000", {&at10k["drag first"]},
        {&at10k["repaint"]}, 1.5);
    row("drag's end until repainted, 10000 / 1000", {&at10k["drag end"]}, {&at1k["drag end"]}, 3,
        "; longest dispatch at the release " +
            QString::number(at10k["drag end"].longestMs, 'f', 1).toStdString() + " ms");
    row("X field commit until repainted, 10000 / 1000", {&at10k["x"]}, {&at1k["x"]}, 3);
    for (const char *name : {"duplicate", "delete", "send to back"}) {
        const std::string undo = std::string(name) + " undo";
        row((std::string(name) + " and its undo, 10000 / 1000").c_str(),
            {&at10k[name], &at10k[undo]}, {&at1k[name], &at1k[undo]}, 3);
    }
    if (open10k.seen())
        row("open until painted, 10000 / decoding alone", BenchProject::median(open10k.painted),
            BenchProject::median(decode10k), 3);
    else
        failedRow("open until painted, 10000 / decoding alone", "an opening never showed");
    for (const char *name : {"zoom in", "scroll", "zoom out"})
        row((std::string(name) + ", 10000 drawn / 10000 rectangles").c_str(), {&zoomDrawn[name]},
            {&zoomPlain[name]}, 3);
    if (withHundredThousand) {
        if (open100k.seen() && open10k.seen())
            row("open until every component shown, 100000 / 10000",
                BenchProject::median(open100k.built), BenchProject::median(open10k.built), 12);
        else
            failedRow("open until every component shown, 100000 / 10000",
                      "an opening never showed every component");
    }
    if (memory10k.seen)
        std::printf("%-52s %6.2fx (target <= 3)  [%.1f MB vs %.1f MB; %.1f MB once shown]\n",
                    "peak memory, 10000 shown / decoded document",
                    memory10k.peak / memory10k.decoded, memory10k.peak / 1e6,
                    memory10k.decoded / 1e6, memory10k.shown / 1e6);
    else
        failedRow("peak memory, 10000 shown / decoded document",
                  "the resident set could not be read or the window never showed");
    std::printf("  (memory: rise of VmHWM, reset by clear_refs, above VmRSS before the window "
                "opened, against the rise of VmRSS while the decoded document is kept; freed "
                "memory given back with malloc_trim before each reading)\n");

    // Repainting what overlaps the change may grow with the screen's density; the rest should not.
    std::printf("where each edit and its undo went, medians at 10000 / 1000 (for information)\n");
    const std::pair<const char *, const char *> edits[] = {{"x", "X commit"},
                                                           {"duplicate", "duplicate"},
                                                           {"delete", "delete"},
                                                           {"send to back", "send to back"}};
    for (const auto &[name, label] : edits) {
        const std::string undo = std::string(name) + " undo";
        if (!at10k[name].seen() || !at1k[name].seen())
            continue;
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
    std::printf("longest single event dispatch at 10000\n");
    for (const char *name :
         {"click", "drag first", "drag", "drag end", "x", "duplicate", "duplicate undo", "delete",
          "delete undo", "send to back", "send to back undo"})
        std::printf("  %-20s %8.1f ms\n", name, at10k[name].longestMs);
    std::printf("  %-20s %8.1f ms (painted after %.0f ms, every component shown after %.0f ms)\n",
                "open", open10k.longestMs,
                open10k.seen() ? BenchProject::median(open10k.painted) : -1,
                open10k.seen() ? BenchProject::median(open10k.built) : -1);
    for (const char *name : {"zoom in", "scroll", "zoom out"})
        std::printf("  %-20s %8.1f ms\n", name, zoomDrawn[name].longestMs);
    if (withHundredThousand)
        std::printf("  %-20s %8.1f ms (painted after %.0f ms, every component shown after %.0f ms; "
                    "decoding alone %.0f ms)\n",
                    "open 100000", open100k.longestMs,
                    open100k.seen() ? BenchProject::median(open100k.painted) : -1,
                    open100k.seen() ? BenchProject::median(open100k.built) : -1, decode100k);
    if (withHundredThousand && first100k.seen())
        std::printf("  (the first opening of 100000 in the process, heap grown on the way: every "
                    "component shown after %.0f ms)\n",
                    first100k.built.front());
    if (failed)
        std::fprintf(stderr, "some rows could not be measured: see FAILED above\n");
    return failed ? 1 : 0;
}
