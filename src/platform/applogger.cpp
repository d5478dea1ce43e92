/*
 * Implements the shared logger. Each message has address user information removed, goes to syslog,
 * goes to the terminal through a Qt logging category when it is a warning or error, and is then
 * handed to every registered sink under the registry mutex. LogCapture registers such a sink that
 * stores records in shared state. A message handler filter drops one Qt start-up notice and passes
 * the rest on.
 */
#include "platform/applogger.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <map>

#include <syslog.h>

namespace {

// Sink ids come from an increasing counter, so a removed id is not handed out again and removing
// one sink cannot remove a later one.
struct SinkRegistry
{
    QMutex mutex;
    std::map<int, AppLogger::Sink> sinks;
    int nextId = 1;
};

SinkRegistry &sinkRegistry()
{
    static SinkRegistry registry;
    return registry;
}

QByteArray categoryName(const QString &subsystem, const char *category)
{
    return subsystem.toUtf8() + '.' + category;
}

// Logs are read by whoever supports the kiosk; an address taken from a document, a drop or a
// setting may carry a name and password before its host, which must not reach them.
QString withoutUserInfo(const QString &message)
{
    // Without an '@' there is no user information, and the regular expression is skipped.
    if (!message.contains(u'@'))
        return message;
    static const QRegularExpression userInfo(
        QStringLiteral(R"(\b([A-Za-z][A-Za-z0-9+.\-]*://)[^\s/?#]*@)"));
    QString stripped = message;
    stripped.replace(userInfo, QStringLiteral("\\1"));
    return stripped;
}

int syslogPriority(AppLogger::Level level)
{
    switch (level) {
    case AppLogger::Level::Info:
        return LOG_INFO;
    case AppLogger::Level::Warning:
        return LOG_WARNING;
    case AppLogger::Level::Error:
        break;
    }
    return LOG_ERR;
}

QtMessageHandler &handlerBeforeFilter()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void filterTerminalMessage(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    // Without XDG_RUNTIME_DIR (root in a container, a session without a login manager) Qt uses
    // a folder of its own and says so at start-up and at many look-ups; nothing fails. A runtime
    // folder it cannot make or that has the wrong owner is still reported.
    if (type == QtWarningMsg && message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    // Everything not filtered goes to the handler that was current when installTerminalFilter ran.
    handlerBeforeFilter()(type, context, message);
}

} // namespace

void AppLogger::installTerminalFilter()
{
    // The returned handler is kept for forwarding; a second call would store the filter itself,
    // and forwarding would then loop.
    handlerBeforeFilter() = qInstallMessageHandler(filterTerminalMessage);
}

QString AppLogger::loggableAddress(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo);
}

AppLogger &AppLogger::shared()
{
    static AppLogger instance;
    return instance;
}

// Each QLoggingCategory keeps the pointer of its name array, so the QByteArray names are declared,
// and so initialised, before the categories.
AppLogger::AppLogger()
    : m_subsystem(QStringLiteral("com.quintrel.stallora")),
      m_generalName(categoryName(m_subsystem, "general")),
      m_errorName(categoryName(m_subsystem, "error")),
      m_debugName(categoryName(m_subsystem, "debug")),
      m_exportName(categoryName(m_subsystem, "export")),
      m_buildName(categoryName(m_subsystem, "build")),
      m_general(m_generalName.constData(), QtInfoMsg), m_error(m_errorName.constData(), QtInfoMsg),
      m_debug(m_debugName.constData(), QtInfoMsg), m_export(m_exportName.constData(), QtInfoMsg),
      m_build(m_buildName.constData(), QtInfoMsg), m_syslogIdentity(m_subsystem.toUtf8())
{
    // syslog keeps the pointer: the identity lives as long as the shared instance.
    openlog(m_syslogIdentity.constData(), LOG_PID, LOG_USER);
}

void AppLogger::error(const QString &message) const
{
    write(m_error, QStringLiteral("error"), Level::Error, message);
}

void AppLogger::warning(const QString &message) const
{
    // Warnings share the error category and its "error" short name; only the level differs.
    write(m_error, QStringLiteral("error"), Level::Warning, message);
}

void AppLogger::info(const QString &message) const
{
    write(m_general, QStringLiteral("general"), Level::Info, message);
}

void AppLogger::write(const QLoggingCategory &category, const QString &shortName, Level level,
                      const QString &unsafeMessage) const
{
    const QString message = withoutUserInfo(unsafeMessage);
    // The fixed format string keeps any '%' in the message from being read as a conversion.
    syslog(syslogPriority(level), "%s: %s", qUtf8Printable(shortName), qUtf8Printable(message));
    const QMessageLogger terminal(nullptr, 0, nullptr, category.categoryName());
    // Info messages never reach the terminal; each level checks its own enablement in the
    // category, so logging rules can silence it.
    if (level == Level::Error && category.isCriticalEnabled())
        terminal.critical().noquote() << message;
    else if (level == Level::Warning && category.isWarningEnabled())
        terminal.warning().noquote() << message;

    auto &registry = sinkRegistry();
    // Sinks are called with the registry mutex held, so a sink must not log or add or remove
    // sinks.
    QMutexLocker lock(&registry.mutex);
    if (registry.sinks.empty())
        return;
    const Record record{shortName, level, message};
    for (const auto &[id, sink] : registry.sinks)
        sink(record);
}

int AppLogger::addSink(Sink sink)
{
    auto &registry = sinkRegistry();
    QMutexLocker lock(&registry.mutex);
    const int id = registry.nextId++;
    registry.sinks.emplace(id, std::move(sink));
    return id;
}

void AppLogger::removeSink(int id)
{
    auto &registry = sinkRegistry();
    QMutexLocker lock(&registry.mutex);
    registry.sinks.erase(id);
}

struct LogCapture::State
{
    mutable QMutex mutex;
    QList<AppLogger::Record> records;
};

LogCapture::LogCapture() : m_state(std::make_shared<State>())
{
    // The sink captures the shared state rather than this and appends under the state's own mutex,
    // because write may run on any thread.
    m_sinkId = AppLogger::shared().addSink([state = m_state](const AppLogger::Record &record) {
        QMutexLocker lock(&state->mutex);
        state->records.append(record);
    });
}

LogCapture::~LogCapture()
{
    // Removal takes the registry mutex that write holds while calling sinks, so no record reaches
    // the state once this returns.
    AppLogger::shared().removeSink(m_sinkId);
}

QList<AppLogger::Record> LogCapture::records() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->records;
}

QStringList LogCapture::errorMessages() const
{
    QStringList messages;
    for (const auto &record : records())
        if (record.level == AppLogger::Level::Error)
            messages.append(record.message);
    return messages;
}
