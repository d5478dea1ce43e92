// How long a crashing process takes to hand its crash to the helper, against the cost of
// starting and reaping the smallest program. Each run forks a child that installs the crash
// reporter (with the helper in its benchmark mode), stamps CLOCK_MONOTONIC and raises SIGSEGV;
// the helper, once waiting, stamps the moment the record is complete. Target: the median hand-off
// at most three times the median fork + exec + waitpid of /bin/true. Build in Release.

#include "platform/crashreporter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int runs = 50;

std::int64_t monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t median(std::vector<std::int64_t> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::int64_t startTrue()
{
    const std::int64_t start = monotonicNow();
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/true", "true", static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return monotonicNow() - start;
}

// One crash; the time from the child's stamp to the helper's, or -1.
std::int64_t handOff(const QString &stampPath, volatile std::int64_t *childStamp)
{
    const QString readyPath = stampPath + QStringLiteral(".ready");
    QFile::remove(stampPath);
    QFile::remove(readyPath);
    *childStamp = 0;
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        CrashReporter::install({
            .helperPath = QStringLiteral(STALLORA_CRASH_HELPER),
            .appName = QStringLiteral("Stallora"),
            .appVersion = QStringLiteral("bench"),
            .benchStampPath = stampPath,
        });
        // A running application's helper has long been waiting; wait until this one is.
        for (int i = 0; i < 10000 && !QFile::exists(readyPath); ++i)
            usleep(1000);
        *childStamp = monotonicNow();
        std::raise(SIGSEGV);
        _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    QFile stamp(stampPath);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGSEGV || !stamp.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const std::int64_t helperStamp = stamp.readAll().trimmed().toLongLong(&ok);
    return ok && *childStamp > 0 ? helperStamp - *childStamp : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QString stampPath = dir.filePath(QStringLiteral("stamp"));
    // The child's stamp outlives it here.
    auto *childStamp = static_cast<volatile std::int64_t *>(mmap(
        nullptr, sizeof(std::int64_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (childStamp == MAP_FAILED)
        return 1;

    std::vector<std::int64_t> baseline;
    for (int i = 0; i < runs; ++i)
        baseline.push_back(startTrue());
    std::vector<std::int64_t> handoffs;
    for (int i = 0; i < runs; ++i) {
        const std::int64_t handoff = handOff(stampPath, childStamp);
        if (handoff < 0) {
            std::fprintf(stderr, "run %d: no hand-off measured\n", i);
            return 1;
        }
        handoffs.push_back(handoff);
    }
    const double base = double(median(baseline));
    const double crash = double(median(handoffs));
    std::printf("crash hand-off median: %.1f us; fork+exec+waitpid of /bin/true median: %.1f us\n",
                crash / 1000, base / 1000);
    std::printf("%.2fx (target <= 3)\n", crash / base);
    return 0;
}
