/*
 * Hosts a QWebEngineView on a guarded page and drives it from apply(). apply() compares a
 * LoadToken with the last one, so only a changed address or changed mark-up starts a load.
 * Addresses must pass refusal() before they load. Loading signals start and stop the time-out
 * timer and record whether the page committed, which decides how a failure is logged. An event
 * filter on the view watches for the engine's focus proxy, then runs that proxy's input through
 * refusesInput() with the current configuration.
 */
#include "components/webviewcomponent.h"

#include "components/guardedwebpage.h"
#include "platform/applogger.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The static initializer runs once per process, so the cancelling connection is made once, however
// many views share the profile.
QWebEngineProfile *sharedProfile()
{
    // The engine's default profile keeps nothing on disk. Nothing a page offers is saved.
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    static const bool refusesDownloads = [profile] {
        QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                         [](QWebEngineDownloadRequest *download) { download->cancel(); });
        return true;
    }();
    Q_UNUSED(refusesDownloads);
    return profile;
}

bool isWebScheme(const QUrl &url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

bool isMagnifyingKey(int key)
{
    return key == Qt::Key_Plus || key == Qt::Key_Minus || key == Qt::Key_Equal;
}

} // namespace

// Kinds must match first. Texts then match when equal as they stand or after NFC normalisation, so
// mark-up with "e" plus a combining acute equals mark-up with the precomposed "é" and does not
// reload.
bool WebViewComponent::LoadToken::operator==(const LoadToken &other) const
{
    if (kind != other.kind)
        return false;
    return text == other.text || text.normalized(QString::NormalizationForm_C) ==
                                     other.text.normalized(QString::NormalizationForm_C);
}

void logWebViewFailure(bool provisional, const QString &description)
{
    AppLogger::shared().error((provisional ? u"WebView provisional navigation failed: "
                                           : u"WebView navigation failed: ") +
                              description);
}

// The page is parented to the view. A supplied timer keeps its own interval and single-shot
// setting.
WebViewComponent::WebViewComponent(QWidget *parent, QTimer *timeoutTimer)
    : QWidget(parent), m_view(new QWebEngineView(this)),
      m_page(new GuardedWebPage(sharedProfile(), GuardedWebPage::Navigation::webAddresses, m_view)),
      m_timeout(timeoutTimer ? timeoutTimer : new QTimer(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    QWebEngineSettings *settings = m_page->settings();
    // A failed load leaves the page as it was rather than showing the engine's error page.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    m_view->setPage(m_page);

    // Reparenting makes this widget own a supplied timer, so it is deleted with the widget.
    m_timeout->setParent(this);
    if (!timeoutTimer) {
        m_timeout->setSingleShot(true);
        m_timeout->setInterval(timeoutMilliseconds);
    }
    connect(m_timeout, &QTimer::timeout, this, &WebViewComponent::onTimeout);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebViewComponent::onLoadingChanged);
    // The page's address changes when it commits to a response (an error page included).
    connect(m_page, &QWebEnginePage::urlChanged, this, [this] {
        // From here on, a failure of this load is logged as provisional only if the engine reports
        // it as an error page.
        m_committed = true;
        m_timeout->stop();
    });
    connect(m_page, &QWebEnginePage::newWindowRequested, this,
            &WebViewComponent::onNewWindowRequested);
    connect(m_page, &GuardedWebPage::navigationBlocked, this,
            [](const QUrl &url) { logWebViewFailure(true, refusal(url)); });

    // The engine makes the widget that takes the visitor's input only once it shows a page.
    m_view->installEventFilter(this);
    // Catches a proxy that exists already. Later ones are found by eventFilter() on ChildAdded or
    // ChildPolished.
    filterFocusProxy();
}

WebViewComponent::~WebViewComponent() = default;

void WebViewComponent::apply(const std::optional<QUrl> &url,
                             const std::optional<QString> &htmlContent,
                             const WebViewConfiguration &configuration)
{
    // The flags are read by the input filter as events come, so a change needs no reload.
    m_configuration = configuration;
    // An address wins over mark-up when both are given. Returning on an equal token leaves a page
    // the visitor has moved on from untouched.
    if (url) {
        const LoadToken token{LoadToken::Kind::url, url->toString(QUrl::FullyEncoded)};
        if (m_loadToken == token)
            return;
        // The token is stored before loadUrl(), so a refused address is not tried and logged again
        // on each apply() with the same value.
        m_loadToken = token;
        loadUrl(*url);
    } else if (htmlContent && !htmlContent->isEmpty()) {
        const LoadToken token{LoadToken::Kind::html, *htmlContent};
        if (m_loadToken == token)
            return;
        m_loadToken = token;
        loadHtml(*htmlContent);
    } else if (m_loadToken) {
        m_loadToken.reset();
        m_page->setHtml(QString());
    }
}

void WebViewComponent::loadUrl(const QUrl &url)
{
    if (const QString reason = refusal(url); !reason.isEmpty()) {
        logWebViewFailure(true, reason);
        return;
    }
    m_page->load(url);
}

void WebViewComponent::loadHtml(const QString &html)
{
    // The limit counts UTF-8 bytes, not characters. For example, 1,048,576 copies of "é" make
    // exactly 2 MiB and pass, and one more copy fails.
    if (html.toUtf8().size() > maximumHtmlBytes) {
        logWebViewFailure(true, QStringLiteral("The HTML content is larger than 2 MB."));
        return;
    }
    // No base address: the mark-up gets an opaque origin and reaches no local files.
    m_page->setHtml(html);
}

QString WebViewComponent::refusal(const QUrl &url)
{
    // Acceptance is GuardedWebPage's check. The branches after it only pick the message: no
    // scheme; http or https that still failed the check, reported as having no host; or another
    // scheme, named in the text.
    if (GuardedWebPage::isWebAddress(url))
        return {};
    if (url.scheme().isEmpty())
        return QStringLiteral("The address has no scheme; only http and https addresses are "
                              "loaded.");
    if (isWebScheme(url))
        return QStringLiteral("The address has no host.");
    return u"Addresses of the scheme \"" + url.scheme() +
           u"\" are not loaded; only http and https addresses are.";
}

void WebViewComponent::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    // Each new load clears the commit flag. Only http and https loads are timed, so loads of any
    // other scheme cannot time out.
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_committed = false;
        if (isWebScheme(info.url()))
            m_timeout->start();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        m_timeout->stop();
        const QString description = info.errorString().isEmpty()
                                        ? QStringLiteral("The page could not be loaded.")
                                        : info.errorString();
        // Logged as provisional when the page never committed, or when the engine marks the
        // failure as an error page.
        logWebViewFailure(!m_committed || info.isErrorPage(), description);
        break;
    }
    // Stopped and successful loads only end the time-out and are not logged.
    case QWebEngineLoadingInfo::LoadStoppedStatus:
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_timeout->stop();
        break;
    }
}

void WebViewComponent::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    // Never a second window or view: the page asked for is shown here instead.
    loadUrl(request.requestedUrl());
}

void WebViewComponent::onTimeout()
{
    // Reached only when nothing stopped the timer first: no commit, success, stop or failure came
    // within the interval.
    m_view->stop();
    logWebViewFailure(!m_committed, QStringLiteral("The request timed out."));
}

void WebViewComponent::setScale(double scale)
{
    // Clamped to the engine's limits: a preview scale of 0.1 gives 0.25, and 6 gives 5.
    m_zoom = std::clamp(scale, minimumZoom, maximumZoom);
    m_view->setZoomFactor(m_zoom);
}

void WebViewComponent::filterFocusProxy()
{
    // The proxy is the engine's input widget and may not exist yet. Remembering it in a QPointer,
    // which clears itself when the widget is destroyed, keeps the filter from being installed
    // twice on the same one.
    QWidget *proxy = m_view->focusProxy();
    if (!proxy || proxy == m_filteredProxy)
        return;
    proxy->installEventFilter(this);
    m_filteredProxy = proxy;
}

// Magnification off refuses Ctrl+wheel, pinch and smart-zoom gestures, and Ctrl with plus, minus
// or equals. Back-and-forward off refuses Alt+Left/Right, the Back and Forward keys, and the side
// mouse buttons.
bool WebViewComponent::refusesInput(const QEvent *event, const WebViewConfiguration &configuration)
{
    switch (event->type()) {
    case QEvent::Wheel:
        return !configuration.allowsMagnification &&
               static_cast<const QWheelEvent *>(event)->modifiers().testFlag(Qt::ControlModifier);
    case QEvent::NativeGesture: {
        const auto type = static_cast<const QNativeGestureEvent *>(event)->gestureType();
        return !configuration.allowsMagnification &&
               (type == Qt::ZoomNativeGesture || type == Qt::SmartZoomNativeGesture);
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // A refused key is swallowed in its press, release and shortcut-override events alike; for
    // example, Ctrl+= while magnification is off.
    case QEvent::ShortcutOverride: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        if (!configuration.allowsMagnification && modifiers.testFlag(Qt::ControlModifier) &&
            isMagnifyingKey(key->key()))
            return true;
        if (!configuration.allowsBackForwardNavigation &&
            ((modifiers.testFlag(Qt::AltModifier) &&
              (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) ||
             key->key() == Qt::Key_Back || key->key() == Qt::Key_Forward))
            return true;
        return false;
    }
    // A side button's press, release and double-click are all refused, so none of them reaches the
    // page.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const Qt::MouseButton button = static_cast<const QMouseEvent *>(event)->button();
        return !configuration.allowsBackForwardNavigation &&
               (button == Qt::BackButton || button == Qt::ForwardButton);
    }
    default:
        return false;
    }
}

bool WebViewComponent::eventFilter(QObject *watched, QEvent *event)
{
    // Events on the view itself are only watched for a new focus proxy and are then passed on.
    // Input is dropped only on the filtered proxy, where returning true stops the event.
    if (watched == m_view) {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
            filterFocusProxy();
    } else if (watched == m_filteredProxy && refusesInput(event, m_configuration)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
