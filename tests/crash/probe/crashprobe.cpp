// A process that installs the crash reporter and then fails in the way its first argument names:
//   crash_probe segv|abort|throw|thread-throw|overflow <helper> <endpoint> <support e-mail>
//               [<upload deadline in ms>]
// The helper closes its alert by itself, so nothing waits for a click.

#include "platform/crashreporter.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <sys/resource.h>

volatile int stopDepth = -1;

// Exported, so that the report can name it.
[[gnu::noinline]] int probeRecurse(int depth)
{
    volatile char frame[4096];
    frame[0] = char(depth);
    if (depth == stopDepth)
        return frame[0];
    return probeRecurse(depth + 1) + frame[0];
}

int main(int argc, char **argv)
{
    if (argc != 5 && argc != 6)
        return 2;
    // Test runs leave no core files behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    QGuiApplication application(argc, argv);
    CrashReporter::install({
        .helperPath = QString::fromLocal8Bit(argv[2]),
        .appName = QStringLiteral("Stallora"),
        .appVersion = QStringLiteral("2.6.0"),
        .osVersion = QStringLiteral("Probe OS 1"),
        .endpoint = QString::fromLocal8Bit(argv[3]),
        .supportEmail = QString::fromLocal8Bit(argv[4]),
        .closeAlertAfterMs = 100,
        .uploadDeadlineMs = argc == 6 ? std::atoi(argv[5]) : -1,
    });

    const char *failure = argv[1];
    if (std::strcmp(failure, "segv") == 0)
        std::raise(SIGSEGV);
    else if (std::strcmp(failure, "abort") == 0)
        std::abort();
    else if (std::strcmp(failure, "throw") == 0)
        throw std::runtime_error("probe failure\nsecond line");
    else if (std::strcmp(failure, "thread-throw") == 0)
        std::thread([] { throw std::logic_error("worker failure"); }).join();
    else if (std::strcmp(failure, "overflow") == 0)
        return probeRecurse(0);
    return 3;
}
