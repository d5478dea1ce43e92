#include "components/guardedwebpage.h"

#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>

GuardedWebPage::GuardedWebPage(QWebEngineProfile *profile, Navigation navigation, QObject *parent)
    : QWebEnginePage(profile, parent), m_navigation(navigation)
{
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
}

bool GuardedWebPage::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    if (scheme == u"http" || scheme == u"https")
        return !url.host().isEmpty();
    return url == QUrl(QStringLiteral("about:blank"));
}

bool GuardedWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Typed loads are the application's own (addresses it has checked, its own mark-up as a
    // data: address); the history and reloads only return to pages that were let in before.
    if (!isMainFrame || type == NavigationTypeTyped || type == NavigationTypeBackForward ||
        type == NavigationTypeReload)
        return true;
    if (m_navigation == Navigation::webAddresses && isWebAddress(url))
        return true;
    Q_EMIT navigationBlocked(url);
    return false;
}
