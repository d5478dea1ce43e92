/*
 * Decides whether this process may start the web engine. canStart() is a pure check over root
 * status, two environment values and the arguments; canStartHere() feeds it this process's values
 * once and keeps the answer.
 */
#include "components/webengineavailability.h"

#include "platform/applogger.h"

#include <QCoreApplication>

#include <unistd.h>

bool WebEngineAvailability::canStart(bool isRoot, const QByteArray &chromiumFlags,
                                     const QByteArray &disableSandbox, const QStringList &arguments)
{
    if (!isRoot)
        return true;
    const QByteArray setting = disableSandbox.trimmed();
    // Any non-blank value other than "0", such as "1" or "yes", counts as turning the sandbox off.
    if (!setting.isEmpty() && setting != "0")
        return true;
    return chromiumFlags.split(' ').contains("--no-sandbox") ||
           arguments.contains(QStringLiteral("--no-sandbox"));
}

bool WebEngineAvailability::canStartHere()
{
    static const bool available = [] {
        const bool can =
            canStart(::geteuid() == 0, qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
                     qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QCoreApplication::arguments());
        if (!can)
            AppLogger::shared().error(
                QStringLiteral("Web pages and maps are shown as cards: the web engine's sandbox "
                               "does not run as root"));
        return can;
    }();
    return available;
}
