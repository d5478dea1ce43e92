#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <optional>

class GuardedWebPage;
class QTimer;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEngineView;

// How a visitor may handle a live page.
struct WebViewConfiguration
{
    // Back and forward with the mouse's side buttons and Alt+Left/Right.
    bool allowsBackForwardNavigation = false;
    // Zooming with Ctrl+wheel, Ctrl+plus/minus and pinching.
    bool allowsMagnification = true;
    // Carried for documents; the engine has no link previews.
    bool allowsLinkPreview = false;
    // Carried, not applied.
    std::optional<QString> userAgent;
    std::optional<QString> customCSS;

    bool operator==(const WebViewConfiguration &) const = default;
};

// A live page showing a web address or inline mark-up. It loads again only when what it is asked
// to show changes, so redrawing the preview keeps the page wherever the visitor has gone.
//
// Only http and https addresses (and about:blank) are loaded, from documents and for pages
// that ask for a new window, which open in this same view; anything else is refused and logged.
// Mark-up is loaded with no base address, so it reaches no local files. Navigation failures are
// logged ("provisional" when they come before the page committed to the response), as is a
// request that gets no answer within the time-out, which stops it.
class WebViewComponent : public QWidget
{
    Q_OBJECT

public:
    // What was asked for last; equal when of the same kind with canonically equivalent texts.
    struct LoadToken
    {
        enum class Kind
        {
            url,
            html
        };
        Kind kind;
        // The address's full text, or the mark-up.
        QString text;

        bool operator==(const LoadToken &other) const;
    };

    static constexpr int timeoutMilliseconds = 60'000;
    // The engine's own zoom limits.
    static constexpr double minimumZoom = 0.25;
    static constexpr double maximumZoom = 5;
    // Mark-up travels to the engine as a data: address, which may not exceed 2 MiB.
    static constexpr qsizetype maximumHtmlBytes = 2 * 1024 * 1024;

    // `timeoutTimer` (taken over; a 60 s single shot when null) is started with each request for
    // an address and stops it when it fires before the response.
    explicit WebViewComponent(QWidget *parent = nullptr, QTimer *timeoutTimer = nullptr);
    ~WebViewComponent() override;

    // Applies the configuration, then loads `url` when given, else non-empty `htmlContent`,
    // unless it is what was loaded last; with neither, clears the page once if something was
    // loaded before.
    void apply(const std::optional<QUrl> &url, const std::optional<QString> &htmlContent,
               const WebViewConfiguration &configuration);

    const std::optional<LoadToken> &loadToken() const { return m_loadToken; }
    const WebViewConfiguration &configuration() const { return m_configuration; }
    QWebEngineView *webView() const { return m_view; }
    QTimer *timeoutTimer() const { return m_timeout; }

    // Zooms the content by `scale` within the engine's limits.
    void setScale(double scale);

    // Describes why an address is not loaded, or returns an empty text when it is.
    static QString refusal(const QUrl &url);
    // Whether `event`, on its way to the page, is a gesture that the configuration turns off.
    static bool refusesInput(const QEvent *event, const WebViewConfiguration &configuration);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadUrl(const QUrl &url);
    void loadHtml(const QString &html);
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);
    void onTimeout();
    void filterFocusProxy();

    QWebEngineView *m_view;
    GuardedWebPage *m_page;
    QTimer *m_timeout;
    QPointer<QWidget> m_filteredProxy;
    std::optional<LoadToken> m_loadToken;
    WebViewConfiguration m_configuration;
    double m_zoom = 1;
    // Whether the page has committed to the response of the current load.
    bool m_committed = false;
};

// Logs a failure of the live web view in the form every one of its failures takes.
void logWebViewFailure(bool provisional, const QString &description);
