/*
 * Turns deploy settings into https addresses for the vendor's pages. Addresses given whole in a
 * setting are parsed and must have the https scheme and a host. Help-site pages are built from a
 * bare help host, a fixed path and an optional percent-encoded category query. Any failed check
 * gives an empty QUrl.
 */
#include "app/vendorlinks.h"

#include "deploy/deploysettings.h"
#include "platform/linkopener.h"

#include <QUrlQuery>

namespace VendorLinks {

namespace {

QUrl helpPage(const DeploySettings &settings, const QString &path, const QString &category = {})
{
    // A blank or whitespace-only help host counts as unset and yields an empty address.
    const QString host = settings.helpHost.trimmed();
    if (host.isEmpty())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host, QUrl::StrictMode);
    url.setPath(path);
    // The category is percent-encoded, so "Bug Report" becomes "category=Bug%20Report".
    if (!category.isEmpty())
        url.setQuery(QStringLiteral("category=") +
                     QString::fromLatin1(QUrl::toPercentEncoding(category)));
    // A host with a port, a path or anything else that is not a plain host name ends here.
    if (!url.isValid() || url.host().isEmpty() || url.host() != host.toLower())
        return {};
    return url;
}

QUrl httpsAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty())
        return {};
    return url;
}

} // namespace

QUrl website(const DeploySettings &settings)
{
    return httpsAddress(settings.website);
}

QUrl playerDownload(const DeploySettings &settings)
{
    return httpsAddress(settings.playerDownloadUrl);
}

QUrl exampleDownload(const DeploySettings &settings)
{
    return httpsAddress(settings.exampleDownloadUrl);
}

QUrl liveChatPage(const DeploySettings &settings)
{
    return helpPage(settings, QStringLiteral("/contact"));
}

QUrl aiAssistantPage(const DeploySettings &settings)
{
    return helpPage(settings, QStringLiteral("/ai_assistant"));
}

QUrl faqPage(const DeploySettings &settings)
{
    return helpPage(settings, QStringLiteral("/tools/faq"));
}

QUrl featureRequestPage(const DeploySettings &settings)
{
    return helpPage(settings, QStringLiteral("/tools/ticket_create"),
                    QStringLiteral("Feature Request"));
}

QUrl bugReportPage(const DeploySettings &settings)
{
    return helpPage(settings, QStringLiteral("/tools/ticket_create"), QStringLiteral("Bug Report"));
}

QUrl versionFile(const DeploySettings &settings)
{
    // An address set in the setting takes precedence and is returned as parsed. The help host's
    // page is used only when that setting is blank.
    if (const QString address = settings.versionFileUrl.trimmed(); !address.isEmpty())
        return QUrl(address, QUrl::StrictMode);
    return helpPage(settings, QStringLiteral("/check_stallora.txt"));
}

void open(const QUrl &url)
{
    // Only addresses that pass isOpenableWebAddress reach LinkOpener. Any other address is dropped
    // without notice.
    if (isOpenableWebAddress(url))
        LinkOpener::open(url);
}

} // namespace VendorLinks
