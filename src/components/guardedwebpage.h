#pragma once

#include <QWebEnginePage>

// A page of the application's live web content. It refuses every permission a page can ask for
// (camera, microphone, location, notifications, screen capture, pointer lock, protocol handlers,
// file system access) and decides which top-level navigations the page itself may start: loads
// that the application starts and moves through the page's history always go through, links,
// forms, scripts and redirects only to the addresses the page allows. Frames inside the page
// load as the engine allows.
class GuardedWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    enum class Navigation
    {
        // http and https addresses, and the empty page.
        webAddresses,
        // None: the page stays what the application loaded.
        none
    };

    GuardedWebPage(QWebEngineProfile *profile, Navigation navigation, QObject *parent = nullptr);

    // http, https and about:blank.
    static bool isWebAddress(const QUrl &url);

Q_SIGNALS:
    // A navigation that the page started was refused.
    void navigationBlocked(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    Navigation m_navigation;
};
