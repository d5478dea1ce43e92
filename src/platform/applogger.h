#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QUrl>

#include <functional>

// The application's one logger. Every message is one plain string composed by the caller, with
// the user information of any address in it ("scheme://name:password@") removed:
// failures go to errorLog at the critical ("error") level, or at the warning level where the
// user should hear of them but nothing was lost; notable user actions go to generalLog at the
// info level. Debug output is never produced: every category starts at info level.
//
// Every message goes to the system log (syslog, which is the journal on a systemd desktop:
// `journalctl -t com.quintrel.stallora`). Only warnings and failures also go to the terminal,
// through Qt's message handler.
class AppLogger
{
public:
    enum class Level
    {
        Info,
        Warning,
        Error
    };

    // A record handed to capture sinks (tests, diagnostics).
    struct Record
    {
        QString category; // "general", "error", ...
        Level level;
        QString message;
    };
    using Sink = std::function<void(const Record &)>;

    static AppLogger &shared();

    // How an address appears in a message: without the name and password before its host.
    // Messages are stripped of them anyway when written; this is for the caller composing one.
    static QString loggableAddress(const QUrl &url);

    const QString &subsystem() const { return m_subsystem; }
    const QLoggingCategory &generalLog() const { return m_general; }
    const QLoggingCategory &errorLog() const { return m_error; }
    const QLoggingCategory &debugLog() const { return m_debug; }
    const QLoggingCategory &exportLog() const { return m_export; }
    const QLoggingCategory &buildLog() const { return m_build; }

    // Writes a failure to errorLog.
    void error(const QString &message) const;
    // Writes a failure that cost the user nothing but a step to errorLog, at warning level.
    void warning(const QString &message) const;
    // Writes a notable user action to generalLog.
    void info(const QString &message) const;

    // Installs a sink that sees every record in addition to the logs; returns an id for
    // removeSink. Safe to call from any thread.
    int addSink(Sink sink);
    void removeSink(int id);

    // Keeps Qt's notices that report no failure off the terminal and hands everything else to
    // the message handler installed before. Call it once, before the application object exists.
    static void installTerminalFilter();

private:
    AppLogger();
    void write(const QLoggingCategory &category, const QString &shortName, Level level,
               const QString &message) const;

    const QString m_subsystem;
    const QByteArray m_generalName, m_errorName, m_debugName, m_exportName, m_buildName;
    const QLoggingCategory m_general, m_error, m_debug, m_export, m_build;
    const QByteArray m_syslogIdentity;
};

// Captures the log records written while it lives; for tests.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QList<AppLogger::Record> records() const;
    QStringList errorMessages() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    int m_sinkId;
};
