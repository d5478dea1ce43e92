#pragma once

#include <QUrl>

#include <functional>

// Opens addresses in the user's browser. Tests replace the opener so that nothing leaves the
// machine; the default hands the address to the desktop.
class LinkOpener
{
public:
    using Opener = std::function<bool(const QUrl &)>;

    static bool open(const QUrl &url);
    // An empty opener restores the desktop's.
    static void setOpener(Opener opener);
};

// Where we are willing to send data: https with a host, or plain http to a loopback address
// (tests run local servers). "localhost" is refused because a name can resolve elsewhere.
bool isAllowedEndpoint(const QUrl &url);

// A web address the user's browser may be given: valid, https or http, with a host.
bool isOpenableWebAddress(const QUrl &url);
