#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// Runs small command-line tools: never through a shell, each with its arguments as a list.
class ProcessRunner
{
public:
    virtual ~ProcessRunner() = default;

    // The full path of the tool `name` on the search path, or an empty text.
    virtual QString findExecutable(const QString &name) = 0;
    // The standard output of `program`, or none when it did not start, did not finish in time,
    // crashed or ended with a non-zero exit code.
    virtual std::optional<QByteArray> run(const QString &program, const QStringList &arguments) = 0;
};

// The real one: the given environment (by default the process's own) with LC_ALL=C, so that
// tools print numbers the same way everywhere; a tool still running after the timeout is
// killed.
class QProcessRunner : public ProcessRunner
{
public:
    static constexpr int defaultTimeoutMs = 2000;

    explicit QProcessRunner(
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(),
        int timeoutMs = defaultTimeoutMs);

    QString findExecutable(const QString &name) override;
    std::optional<QByteArray> run(const QString &program, const QStringList &arguments) override;

private:
    QProcessEnvironment m_environment;
    int m_timeoutMs;
};
