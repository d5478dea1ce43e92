// Opening a project into an editor window, against decoding the same file alone.
//  1. A project of 100 screens × 100 components: the time from asking for the window until the
//     canvas of its first screen has painted, against reading and decoding the file, medians of 5.
//  2. 1000 screens × 100 components: the same time once, and the peak memory of a process that
//     opens it against one that only decodes it (each measured in a child process of its own).
// Offscreen; run a Release build. Prints each figure beside its target; never a test.
#include "benchproject.h"

#include "app/documentwindow.h"
#include "app/stalloraapp.h"
#include "editor/advancedcanvasview.h"
#include "model/stalloradocument.h"
#include "platform/userdefaults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int runs = 5;
constexpr double timeTarget = 3.0;
constexpr double memoryTarget = 3.0;

// The process's own high-water mark (getrusage's would carry the forking parent's across exec).
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Stops the event loop at the first paint of any canvas.
class CanvasPaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted && watched->parent() &&
            qobject_cast<AdvancedCanvasView *>(watched->parent())) {
            painted = true;
        }
        return false;
    }
};

double millisecondsToDecode(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const StalloraDocument document = StalloraDocument::readFile(path);
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    if (document.project.screens.isEmpty())
        std::fprintf(stderr, "decoded nothing\n");
    return milliseconds;
}

double millisecondsToOpen(StalloraApp &app, const QString &path)
{
    CanvasPaintWatch watch;
    qApp->installEventFilter(&watch);
    QElapsedTimer timer;
    timer.start();
    DocumentWindow *window = app.documents().openDocument(path);
    while (window && !watch.painted && timer.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    qApp->removeEventFilter(&watch);
    if (!window || !watch.painted)
        std::fprintf(stderr, "the window never painted its canvas\n");
    if (window)
        window->closeDiscardingChanges();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    return milliseconds;
}

QString writeProject(const QTemporaryDir &dir, int screens, int components)
{
    const QString path =
        dir.filePath(QStringLiteral("Bench-%1x%2.kiosk").arg(screens).arg(components));
    StalloraDocument document = StalloraDocument::newDocument();
    document.project = BenchProject::build(screens, components);
    document.writeFile(path);
    return path;
}

// The child's half: one measurement, printed as "<milliseconds> <peak MB>".
int child(const QString &mode, const QString &path)
{
    StalloraApp app;
    const double before = peakMegabytes();
    const double milliseconds =
        mode == u"--decode" ? millisecondsToDecode(path) : millisecondsToOpen(app, path);
    std::printf("%.1f %.1f %.1f\n", milliseconds, peakMegabytes(), before);
    return 0;
}

struct ChildFigures
{
    double milliseconds = 0;
    double peak = 0;
    double before = 0;
};

ChildFigures runChild(const QString &mode, const QString &path)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {mode, path});
    process.waitForFinished(900000);
    const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3)
        return {};
    return {fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble()};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    // Never the user's own preferences or recent documents.
    UserDefaults::setStandardFilePath(dir.filePath(QStringLiteral("defaults.ini")));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && (arguments[1] == u"--decode" || arguments[1] == u"--open"))
        return child(arguments[1], arguments[2]);
    // open_bench --write <screens>: keeps a project the measurements use, for profiling.
    if (arguments.size() == 3 && arguments[1] == u"--write") {
        dir.setAutoRemove(false);
        std::printf("%s\n", qPrintable(writeProject(dir, arguments[2].toInt(), 100)));
        return 0;
    }

    const QString small = writeProject(dir, 100, 100);
    std::vector<double> decode, open;
    {
        StalloraApp app;
        millisecondsToOpen(app, small); // warm-up
        for (int i = 0; i < runs; ++i) {
            decode.push_back(millisecondsToDecode(small));
            open.push_back(millisecondsToOpen(app, small));
        }
    }
    const double decodeMedian = BenchProject::median(decode);
    const double openMedian = BenchProject::median(open);
    std::printf("100 screens x 100 components: decode %.1f ms, open until painted %.1f ms: "
                "%.2fx (target <= %.0f)\n",
                decodeMedian, openMedian, openMedian / decodeMedian, timeTarget);

    const QString large = writeProject(dir, 1000, 100);
    const ChildFigures decoded = runChild(QStringLiteral("--decode"), large);
    const ChildFigures opened = runChild(QStringLiteral("--open"), large);
    std::printf("1000 screens x 100 components: decode %.0f ms, open until painted %.0f ms\n",
                decoded.milliseconds, opened.milliseconds);
    std::printf(
        "  peak memory: decoded model %.0f MB, opened %.0f MB (an idle application %.0f MB): "
        "%.2fx (target <= %.0f)\n",
        decoded.peak, opened.peak, decoded.before,
        decoded.peak > 0 ? opened.peak / decoded.peak : 0.0, memoryTarget);
    return 0;
}
