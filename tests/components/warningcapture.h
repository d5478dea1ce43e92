/*
 * Collects Qt warning, critical and fatal messages into one static list while an instance lives,
 * and drops debug and info messages. The constructor installs the handler and empties the list.
 * The destructor puts back the handler that was active before.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the Qt warnings and critical messages sent while it lives, instead of printing them.
class WarningCapture
{
public:
    WarningCapture() : m_previous(qInstallMessageHandler(&WarningCapture::handle))
    {
        messages().clear();
    }
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;

    QStringList warnings() const { return messages(); }

private:
    static QStringList &messages()
    {
        // A single list shared by every instance, because a Qt message handler is a plain function
        // and cannot reach an object.
        static QStringList list;
        return list;
    }
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
            messages().append(message);
    }

    QtMessageHandler m_previous;
};
