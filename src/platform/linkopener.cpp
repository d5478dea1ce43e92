#include "platform/linkopener.h"

#include <QDesktopServices>
#include <QHostAddress>

namespace {

LinkOpener::Opener &currentOpener()
{
    static LinkOpener::Opener opener;
    return opener;
}

} // namespace

bool LinkOpener::open(const QUrl &url)
{
    // An empty std::function tests false, so the desktop opens the address until setOpener
    // installs a function.
    if (const Opener &opener = currentOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

void LinkOpener::setOpener(Opener opener)
{
    currentOpener() = std::move(opener);
}

bool isAllowedEndpoint(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return false;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

bool isOpenableWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    return url.scheme() == u"https" || url.scheme() == u"http";
}
