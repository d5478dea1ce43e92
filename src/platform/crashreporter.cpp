#include "platform/crashreporter.h"

#include "platform/applogger.h"
#include "platform/crashreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>
#include <vector>

#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <unistd.h>

extern char **environ;

namespace {

// The signals that end a process with a fault of its own.
constexpr int monitoredSignals[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP};

// The helper's ends of the pipes, as its command line promises.
constexpr int helperRecordFd = 3;
constexpr int helperAnswerFd = 4;

constexpr std::int64_t nanosecondsPerMillisecond = 1'000'000;
constexpr std::int64_t uploadWaitNs = 500 * nanosecondsPerMillisecond;
constexpr std::int64_t alertWaitOffMainThreadNs = 10'000 * nanosecondsPerMillisecond;
constexpr std::int64_t finalPauseNs = 500 * nanosecondsPerMillisecond;
constexpr int maximumFrames = 128;

// Everything the handlers touch; written by install() on the main thread before any handler is
// in place, only read afterwards.
bool installed = false;
int recordFd = -1;
int answerFd = -1;
pid_t mainThreadId = 0;
bool applicationIsGui = false;
std::terminate_handler previousTerminate = nullptr;
// Set by the first crash; any later fault goes straight to the default action.
std::atomic_flag crashing = ATOMIC_FLAG_INIT;

enum class CrashKind
{
    Signal,
    Exception
};

// Builds the record's header in a fixed buffer: no allocation in a signal handler.
class RecordWriter
{
public:
    void text(const char *text)
    {
        while (*text && m_length < sizeof m_buffer)
            m_buffer[m_length++] = *text++;
    }
    void number(long value)
    {
        char digits[24];
        int count = 0;
        const bool negative = value < 0;
        unsigned long magnitude =
            negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (negative)
            text("-");
        while (count > 0 && m_length < sizeof m_buffer)
            m_buffer[m_length++] = digits[--count];
    }
    const char *data() const { return m_buffer; }
    std::size_t size() const { return m_length; }

private:
    char m_buffer[1024];
    std::size_t m_length = 0;
};

std::int64_t monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Writes everything unless the reader is gone or stays full for a second.
void writeAll(int fd, const char *data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written > 0) {
            data += written;
            length -= std::size_t(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN) {
            pollfd ready{fd, POLLOUT, 0};
            if (::poll(&ready, 1, 1000) <= 0)
                return;
        } else {
            return;
        }
    }
}

void writeRecord(CrashKind kind, int signal, const char *exceptionType, const char *reason)
{
    RecordWriter header;
    header.text(CrashReport::recordMagic);
    header.text(kind == CrashKind::Signal ? "\nkind signal\nsignal " : "\nkind exception\nsignal ");
    header.number(signal);
    header.text("\nmain ");
    header.text(gettid() == mainThreadId ? "1" : "0");
    header.text("\napp ");
    header.text(applicationIsGui && QCoreApplication::instance() ? "1" : "0");
    header.text("\n");
    if (exceptionType) {
        header.text("type ");
        header.text(exceptionType);
        header.text("\n");
    }
    if (reason) {
        const std::size_t length = std::strlen(reason);
        header.text("reason ");
        header.number(long(length));
        header.text("\n");
        writeAll(recordFd, header.data(), header.size());
        writeAll(recordFd, reason, length);
        header = RecordWriter();
        header.text("\n");
    }
    header.text("stack\n");
    writeAll(recordFd, header.data(), header.size());

    void *frames[maximumFrames];
    const int count = backtrace(frames, maximumFrames);
    backtrace_symbols_fd(frames, count, recordFd);
}

// Waits for the helper's "uploaded" (at most half a second), then for its "done": on the main
// thread for as long as the alert stays, elsewhere at most ten seconds. An answer pipe that
// closes means the helper is finished or dead.
void waitForHelper(bool onMainThread)
{
    bool uploaded = false;
    std::int64_t deadline = monotonicNow() + uploadWaitNs;
    for (;;) {
        int timeout = -1;
        if (!uploaded || !onMainThread) {
            const std::int64_t remaining = deadline - monotonicNow();
            if (remaining <= 0) {
                if (uploaded)
                    return;
                uploaded = true;
                deadline = monotonicNow() + alertWaitOffMainThreadNs;
                continue;
            }
            timeout = int((remaining + nanosecondsPerMillisecond - 1) / nanosecondsPerMillisecond);
        }
        pollfd ready{answerFd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, timeout);
        if (polled < 0 && errno != EINTR)
            return;
        if (polled <= 0)
            continue;
        char answer = 0;
        const ssize_t got = ::read(answerFd, &answer, 1);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
            return;
        if (got == 1 && answer == 'd')
            return;
        if (got == 1 && answer == 'u' && !uploaded) {
            uploaded = true;
            deadline = monotonicNow() + alertWaitOffMainThreadNs;
        }
    }
}

void pauseBeforeEnding()
{
    timespec remaining{0, long(finalPauseNs)};
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

void ignoreBrokenPipes()
{
    struct sigaction ignore
    {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

// The common path of both handlers, up to the pause.
void handOff(CrashKind kind, int signal, const char *exceptionType, const char *reason)
{
    const int savedErrno = errno;
    ignoreBrokenPipes();
    if (recordFd >= 0) {
        writeRecord(kind, signal, exceptionType, reason);
        ::close(recordFd);
        recordFd = -1;
    }
    if (answerFd >= 0)
        waitForHelper(gettid() == mainThreadId);
    pauseBeforeEnding();
    errno = savedErrno;
}

void endBySignal(int signal)
{
    struct sigaction fallback
    {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    // Blocked while this handler runs, the signal is delivered as soon as it returns.
    ::raise(signal);
}

void onSignal(int signal)
{
    if (!crashing.test_and_set())
        handOff(CrashKind::Signal, signal, nullptr, nullptr);
    endBySignal(signal);
}

[[noreturn]] void onTerminate()
{
    if (!crashing.test_and_set()) {
        // The exception being terminated on is still the current one, so rethrowing it reads
        // its message without copying or allocating anything.
        if (const std::type_info *type = abi::__cxa_current_exception_type()) {
            try {
                throw;
            } catch (const std::exception &exception) {
                handOff(CrashKind::Exception, SIGABRT, type->name(), exception.what());
            } catch (...) {
                handOff(CrashKind::Exception, SIGABRT, type->name(), nullptr);
            }
        } else {
            handOff(CrashKind::Exception, SIGABRT, nullptr, nullptr);
        }
    }
    // The previous handler aborts; our SIGABRT handler then finds the flag set.
    if (previousTerminate)
        previousTerminate();
    std::abort();
}

// Moves a descriptor above the ones the helper's ends go to, keeping close-on-exec.
int movedAbove(int fd, int lowest)
{
    if (fd > lowest)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, lowest + 1);
    ::close(fd);
    return moved;
}

void startHelper(const CrashReporter::Settings &settings)
{
    const QFileInfo helper(settings.helperPath);
    if (settings.helperPath.isEmpty() || !helper.isFile() || !helper.isExecutable()) {
        AppLogger::shared().error(QStringLiteral("Crash reports are off: no crash helper at ") +
                                  settings.helperPath);
        return;
    }

    int recordPipe[2];
    int answerPipe[2];
    if (::pipe2(recordPipe, O_CLOEXEC) != 0) {
        AppLogger::shared().error(QStringLiteral("Crash reports are off: no pipe for the helper"));
        return;
    }
    if (::pipe2(answerPipe, O_CLOEXEC) != 0) {
        ::close(recordPipe[0]);
        ::close(recordPipe[1]);
        AppLogger::shared().error(QStringLiteral("Crash reports are off: no pipe for the helper"));
        return;
    }
    // dup2 onto 3 and 4 must not overwrite the other pipe's end.
    const int childRecord = movedAbove(recordPipe[0], helperAnswerFd);
    const int childAnswer = movedAbove(answerPipe[1], helperAnswerFd);

    std::vector<QByteArray> arguments{QFile::encodeName(settings.helperPath)};
    for (const QString &argument : CrashReporter::helperArguments(settings))
        arguments.push_back(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childRecord, helperRecordFd);
    posix_spawn_file_actions_adddup2(&actions, childAnswer, helperAnswerFd);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Its own process group: Ctrl+C in a terminal ends the application, whose closed pipe then
    // ends the helper, instead of ending both at once.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                              POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, arguments.front().constData(), &actions, &attributes,
                                    argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(childRecord);
    ::close(childAnswer);
    if (error != 0) {
        ::close(recordPipe[1]);
        ::close(answerPipe[0]);
        AppLogger::shared().error(QStringLiteral("Crash reports are off: the crash helper ") +
                                  settings.helperPath + QStringLiteral(" did not start: ") +
                                  QString::fromLocal8Bit(std::strerror(error)));
        return;
    }
    // The handler must never block on a helper that has stopped reading.
    ::fcntl(recordPipe[1], F_SETFL, ::fcntl(recordPipe[1], F_GETFL) | O_NONBLOCK);
    ::fcntl(recordPipe[1], F_SETPIPE_SZ, 256 * 1024);
    ::fcntl(answerPipe[0], F_SETFL, ::fcntl(answerPipe[0], F_GETFL) | O_NONBLOCK);
    recordFd = recordPipe[1];
    answerFd = answerPipe[0];
}

} // namespace

bool CrashReporter::install(const Settings &settings)
{
    if (installed)
        return false;
    installed = true;
    mainThreadId = gettid();
    applicationIsGui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    // The first backtrace() loads the unwinder, which allocates; a handler must not be first.
    void *frames[4];
    backtrace(frames, 4);
    prepareThread();

    if (!settings.endpoint.trimmed().isEmpty() &&
        CrashReport::uploadUrl(settings.endpoint).isEmpty())
        AppLogger::shared().error(
            QStringLiteral("Crash reports are not uploaded: the endpoint is not https: ") +
            AppLogger::loggableAddress(QUrl(settings.endpoint)));
    startHelper(settings);

    struct sigaction action
    {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : monitoredSignals)
        ::sigaction(signal, &action, nullptr);
    previousTerminate = std::set_terminate(onTerminate);
    return true;
}

bool CrashReporter::isInstalled()
{
    return installed;
}

void CrashReporter::prepareThread()
{
    // SIGSTKSZ is no constant in current C libraries; the unwinder wants more than it anyway.
    const std::size_t size = std::max<std::size_t>(256 * 1024, SIGSTKSZ);
    void *memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = size;
    if (::sigaltstack(&stack, nullptr) != 0)
        ::munmap(memory, size);
}

QString CrashReporter::helperFileName()
{
    return QStringLiteral("stallora-crash-helper");
}

QString CrashReporter::helperPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(helperFileName());
}

QStringList CrashReporter::helperArguments(const Settings &settings)
{
    QStringList arguments{QStringLiteral("--name"),    settings.appName,
                          QStringLiteral("--version"), settings.appVersion,
                          QStringLiteral("--os"),      settings.osVersion};
    if (const QUrl url = CrashReport::uploadUrl(settings.endpoint); !url.isEmpty())
        arguments << QStringLiteral("--endpoint") << url.toString(QUrl::FullyEncoded);
    if (!settings.supportEmail.trimmed().isEmpty())
        arguments << QStringLiteral("--support-email") << settings.supportEmail.trimmed();
    if (settings.closeAlertAfterMs >= 0)
        arguments << QStringLiteral("--close-alert-after")
                  << QString::number(settings.closeAlertAfterMs);
    if (settings.uploadDeadlineMs >= 0)
        arguments << QStringLiteral("--upload-deadline")
                  << QString::number(settings.uploadDeadlineMs);
    if (!settings.benchStampPath.isEmpty())
        arguments << QStringLiteral("--bench-stamp") << settings.benchStampPath;
    return arguments;
}
