/*
 * Runs a command-line tool synchronously with a fixed environment and stdin closed, and hands back
 * its standard output only when it ends normally with exit code zero.
 */
#include "platform/processrunner.h"

#include <QProcess>
#include <QStandardPaths>

QProcessRunner::QProcessRunner(QProcessEnvironment environment, int timeoutMs)
    : m_environment(std::move(environment)), m_timeoutMs(timeoutMs)
{
    m_environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
}

QString QProcessRunner::findExecutable(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

std::optional<QByteArray> QProcessRunner::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // A tool that reads stdin gets end-of-file at once instead of blocking until the timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // The state check separates a tool that never started from one still running, which is killed
    // and waited for again before the QProcess goes away.
    if (!process.waitForFinished(m_timeoutMs)) {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(m_timeoutMs);
        }
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}
