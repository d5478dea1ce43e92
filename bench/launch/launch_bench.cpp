// Times the editor opening a small project against a program that shows one plain widget: the
// median over 15 runs of the time from starting the process to its first window coming on
// screen, which each program marks on standard output. Needs an X server:
//   xvfb-run -a build/bench/launch/launch_bench
// Prints both medians and their ratio; never a test.
#include "benchproject.h"
#include "model/stalloradocument.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

constexpr int runs = 15;
constexpr double target = 2.0;

struct Program
{
    const char *name;
    QString path;
    QStringList arguments;
    QProcessEnvironment environment;
};

// Milliseconds from starting the process to its marker, or none when it never came.
std::optional<double> timeToFirstExpose(const Program &program)
{
    QProcess process;
    process.setProcessEnvironment(program.environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(program.path, program.arguments);
    QByteArray output;
    while (!output.contains("first-expose\n")) {
        if (!process.waitForReadyRead(20000))
            return std::nullopt;
        output += process.readAllStandardOutput();
    }
    const double milliseconds = BenchProject::microsSince(start) / 1000;
    process.kill();
    process.waitForFinished();
    return milliseconds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "No X server: run me under xvfb-run -a.\n");
        return 1;
    }

    QTemporaryDir home;
    const QString project = home.filePath(QStringLiteral("Lobby.kiosk"));
    StalloraDocument document = StalloraDocument::newDocument();
    document.project.metadata.name = QStringLiteral("Lobby");
    document.writeFile(project);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    QProcessEnvironment editorEnvironment = environment;
    editorEnvironment.insert(QStringLiteral("STALLORA_REPORT_FIRST_EXPOSE"), QStringLiteral("1"));

    Program programs[] = {
        {"stallora", QStringLiteral(STALLORA_EXECUTABLE), {project}, editorEnvironment},
        {"min_window", QStringLiteral(MIN_WINDOW_EXECUTABLE), {}, environment},
    };
    std::vector<double> times[2];
    // One run each to warm the caches, then the runs alternate so that drift hits both alike.
    for (int run = -1; run < runs; ++run) {
        for (int i = 0; i < 2; ++i) {
            const std::optional<double> time = timeToFirstExpose(programs[i]);
            if (!time) {
                std::fprintf(stderr, "%s showed no window.\n", programs[i].name);
                return 1;
            }
            if (run >= 0)
                times[i].push_back(*time);
        }
    }

    const double editor = BenchProject::median(times[0]);
    const double baseline = BenchProject::median(times[1]);
    std::printf("start to first expose, median of %d runs:\n", runs);
    std::printf("  stallora on a small project: %7.1f ms\n", editor);
    std::printf("  one plain widget:            %7.1f ms\n", baseline);
    std::printf("  ratio %.2f (target at most %.1f): %s\n", editor / baseline, target,
                editor / baseline <= target ? "met" : "missed");
    return 0;
}
