/*
 * Test fixtures that reach into the process: they point $HOME and the user-defaults file at
 * temporary places, read and write whole files, and fork children that run code under a file-size
 * limit or get killed at a chosen moment. The defaults path lives in a function-local static, so
 * nested TemporaryDefaults each restore the one outside them when destroyed in reverse order.
 */
#include "testsupport.h"

#include "platform/userdefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
QString &currentDefaultsPath()
{
    // The path the innermost live TemporaryDefaults installed; empty while none has been made.
    static QString path;
    return path;
}
} // namespace

TemporaryHome::TemporaryHome()
{
    // Remembers whether HOME was set at all, so the destructor can unset it instead of setting it
    // to an empty value.
    if (qEnvironmentVariableIsSet("HOME"))
        m_previous = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_dir.path()));
}

TemporaryHome::~TemporaryHome()
{
    if (m_previous)
        qputenv("HOME", *m_previous);
    else
        qunsetenv("HOME");
}

// The outer path is saved before it is replaced, which is what lets the destructor put it back.
TemporaryDefaults::TemporaryDefaults() : m_previousPath(currentDefaultsPath())
{
    currentDefaultsPath() = m_dir.filePath(QStringLiteral("defaults.ini"));
    UserDefaults::setStandardFilePath(currentDefaultsPath());
}

TemporaryDefaults::~TemporaryDefaults()
{
    currentDefaultsPath() = m_previousPath;
    UserDefaults::setStandardFilePath(m_previousPath);
}

QString TemporaryDefaults::filePath() const
{
    return m_dir.filePath(QStringLiteral("defaults.ini"));
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    // The folder is made even when opening then fails; a short write counts as failure.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(contents) == contents.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty result, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

namespace {

void setFileSizeLimit(rlim_t bytes)
{
    // Only the soft limit changes; the hard limit stays as it was.
    rlimit limit;
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

QString howItEnded(int status)
{
    if (WIFSIGNALED(status))
        return QStringLiteral("the child was killed by signal %1").arg(WTERMSIG(status));
    return QStringLiteral("the child exited with %1").arg(WEXITSTATUS(status));
}

} // namespace

QString inChildWithRoom(qint64 room, const std::function<QString()> &body)
{
    int channel[2];
    // The child writes body's text into the pipe and exits 0; the parent reads until end of file,
    // which comes once the child's write end is closed, then reaps it. Any other ending, exit 2 on
    // a failed pipe write included, gives howItEnded's text instead.
    if (::pipe(channel) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("no child");
    if (child == 0) {
        ::close(channel[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        setFileSizeLimit(rlim_t(room));
        // A pipe is not a file: the limit leaves the answer alone.
        const QByteArray answer = body().toUtf8();
        for (qsizetype done = 0; done < answer.size();) {
            const ssize_t put =
                ::write(channel[1], answer.constData() + done, size_t(answer.size() - done));
            if (put <= 0)
                ::_exit(2);
            done += put;
        }
        // Skips the parent's exit handlers and the test framework's report.
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[4096];
    // read returns 0 only at end of file; EINTR retries, any other error stops with what has
    // arrived.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            answer.append(buffer, got);
        else if (errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by signal 9 gives "the child was killed by signal 9" rather than a body's
    // answer.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return howItEnded(status);
    return QString::fromUtf8(answer);
}

void liftFileSizeLimit()
{
    setFileSizeLimit(RLIM_INFINITY);
}

void killWhen(const std::function<bool()> &moment, const std::function<void()> &body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    // When fork fails, body never runs and the call returns at once.
    if (child < 0)
        return;
    int status = 0;
    // Polls every 50 µs while the child runs; a child that ends on its own is reaped by this
    // waitpid and ends the loop.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (moment()) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

QStringList folderState(const QString &folder)
{
    QStringList state;
    // Hidden and system entries count too, so any file the code under test leaves behind shows up
    // in a compared snapshot.
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot)) {
        state << entry.fileName() + u' ' + QString::number(entry.size()) + u' ' +
                     QString::number(entry.lastModified().toMSecsSinceEpoch());
    }
    return state;
}
