/*
 * Carries the preview's effects outside its view: a playback command posted as a notification, and
 * opening the configured kiosk web page.
 */
#include "deploy/previeweffects.h"

#include "deploy/deploysettings.h"
#include "model/notificationnames.h"
#include "platform/linkopener.h"
#include "platform/notificationcenter.h"

#include <QUrl>

void postPlaybackAction(const QUuid &componentId, const QString &command)
{
    // Posted with no sender; the id goes without braces, in upper case.
    NotificationCenter::defaultCenter().post(
        NotificationNames::playerComponentPlaybackAction, nullptr,
        {{NotificationKeys::componentId, componentId.toString(QUuid::WithoutBraces).toUpper()},
         {NotificationKeys::action, command}});
}

bool openKioskWebPage()
{
    const QString text = DeploySettings::fromUserDefaults().kioskWebPageUrl;
    // With no configured address, nothing is opened.
    if (text.isEmpty())
        return false;
    // Strict parsing refuses a malformed address instead of repairing it, before the scheme and
    // host check.
    const QUrl url(text, QUrl::StrictMode);
    if (!isOpenableWebAddress(url))
        return false;
    return LinkOpener::open(url);
}
