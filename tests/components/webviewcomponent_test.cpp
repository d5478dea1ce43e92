/*
 * Tests WebViewComponent against a LocalWebServer on the loopback address. The WebViewTest fixture
 * shows a view and records each start and end of a load from the page's loadingChanged signal.
 * LogCapture collects the errors that get logged. Tests drive the component through apply(), which
 * takes an optional address, optional mark-up and a configuration, and then wait for loads to
 * finish. Many tests close by loading "/end", so that a load that should not have happened shows
 * up in `started` before it. WebViewTimeoutTest swaps in a timer that only the test fires, and the
 * static helpers refusesInput and setScale are checked without a page.
 */
#include "webtestsupport.h"

#include "common/modeltestsupport.h"

#include "components/webviewcomponent.h"
#include "platform/applogger.h"

#include <QApplication>
#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <limits>

namespace {

using Token = WebViewComponent::LoadToken;
using Kind = WebViewComponent::LoadToken::Kind;

// A live page on screen, with every load it starts recorded.
class WebViewTest : public ::testing::Test
{
protected:
    // The timer goes straight to the component, which lets WebViewTimeoutTest hand it a clock it
    // controls.
    explicit WebViewTest(QTimer *timer = nullptr) : web(nullptr, timer)
    {
        web.resize(400, 300);
        web.show();
        // Any status other than started counts as finished, including failed and stopped. That is
        // why loads that time out or are refused still appear in `finished`. Using `web` as the
        // context ends the connection when the component is destroyed.
        QObject::connect(web.webView()->page(), &QWebEnginePage::loadingChanged, &web,
                         [this](const QWebEngineLoadingInfo &info) {
                             if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
                                 started << info.url();
                             else
                                 finished << info.url();
                         });
    }

    void apply(std::optional<QUrl> url, std::optional<QString> html = std::nullopt,
               WebViewConfiguration configuration = {})
    {
        web.apply(url, html, configuration);
    }

    // Loads `url` and waits for the page to finish with it.
    void loadAndWait(const QUrl &url)
    {
        apply(url);
        // An ASSERT inside a void helper returns only from the helper. The test goes on running,
        // but the failure is still recorded.
        ASSERT_TRUE(eventually([&] { return finished.contains(url); }));
    }

    QStringList errors() const { return log.errorMessages(); }

    LogCapture log;
    LocalWebServer server;
    WebViewComponent web;
    QList<QUrl> started;
    QList<QUrl> finished;
};

// Mark-up as the engine receives it.
QString htmlOf(const QUrl &dataUrl)
{
    // Decoding the whole encoded address and cutting after the first comma drops the data: header.
    // For example, "data:<type>,%3Cp%3Eone" becomes "<p>one". With no comma, indexOf gives -1 and
    // the full text is kept.
    const QString text = QUrl::fromPercentEncoding(dataUrl.toEncoded());
    return text.mid(text.indexOf(u',') + 1);
}

} // namespace

TEST_F(WebViewTest, LoadsOnlyWhatChanges)
{
    server.setPage("/a", "<p>a");
    server.setPage("/b", "<p>b");
    server.setPage("/end", "<p>end");
    const QUrl a = server.url("/a"), b = server.url("/b");
    struct Step
    {
        std::optional<QUrl> url;
        std::optional<QString> html;
        std::optional<Token> token;
        // What the step loads: an address, mark-up (a data: address), or nothing.
        std::optional<QString> loads;
    };
    // An address wins over mark-up: the step with "<p>ignored" keeps the address token and loads
    // nothing. Repeating the current token loads nothing. Clearing loads empty mark-up only when
    // something was there to clear. Going from "<p>two" back to b loads /b again because the token
    // changed.
    const Step steps[] = {
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, "", std::nullopt, std::nullopt},
        {a, std::nullopt, Token{Kind::url, a.toString()}, "/a"},
        {a, std::nullopt, Token{Kind::url, a.toString()}, std::nullopt},
        {a, "<p>ignored", Token{Kind::url, a.toString()}, std::nullopt},
        {b, std::nullopt, Token{Kind::url, b.toString()}, "/b"},
        {std::nullopt, "<p>one", Token{Kind::html, "<p>one"}, "<p>one"},
        {std::nullopt, "<p>one", Token{Kind::html, "<p>one"}, std::nullopt},
        {std::nullopt, "<p>two", Token{Kind::html, "<p>two"}, "<p>two"},
        {b, "<p>two", Token{Kind::url, b.toString()}, "/b"},
        {std::nullopt, "", std::nullopt, ""},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, "<p>one", Token{Kind::html, "<p>one"}, "<p>one"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    QStringList expected;
    for (const Step &step : steps) {
        // The loads expected so far show which step failed.
        SCOPED_TRACE(expected.join(" | ").toStdString());
        // Counting from `before` waits for this step's load, not one that finished earlier.
        const qsizetype before = finished.size();
        apply(step.url, step.html);
        EXPECT_EQ(web.loadToken(), step.token);
        if (step.loads) {
            expected << *step.loads;
            ASSERT_TRUE(eventually([&] { return finished.size() > before; }));
        }
    }
    // A last load that everything before it has to precede.
    loadAndWait(server.url("/end"));
    expected << "/end";
    QStringList loaded;
    for (const QUrl &url : started)
        loaded << (url.scheme() == "data" ? htmlOf(url) : url.path());
    EXPECT_EQ(loaded, expected);
}

TEST_F(WebViewTest, KeepsThePageTheVisitorReachedAndCountsOtherSpellingsAsNew)
{
    server.setPage("/start", "<a id=next href=/next>next</a>");
    server.setPage("/next", "<p>next");
    server.setPage("/start/", "<p>slash");
    const QUrl start = server.url("/start");
    loadAndWait(start);
    evaluate(web.webView()->page(), "document.getElementById('next').click()");
    ASSERT_TRUE(eventually([&] { return web.webView()->url().path() == "/next"; }));

    // The token is still `start`, so neither call takes the visitor back from /next. The second
    // call also keeps the address, because an address wins over mark-up.
    apply(start);
    apply(start, "<p>mark-up");
    ASSERT_TRUE(eventually([&] { return finished.contains(server.url("/next")); }));
    EXPECT_EQ(web.webView()->url().path(), "/next");

    // A trailing slash is another address, and loads.
    loadAndWait(server.url("/start/"));
    // The server saw "/start" only once, so nothing was reloaded.
    EXPECT_EQ(server.pagePaths(), QStringList({"/start", "/next", "/start/"}));
}

TEST_F(WebViewTest, CanonicallyEquivalentMarkUpIsNotLoadedAgain)
{
    // U+00E9 and "e" followed by the combining U+0301 are canonically equivalent, so the second
    // apply counts as the same mark-up. The token keeps the first spelling.
    const QString composed = QString::fromUtf8("<p>caf\u00e9");
    const QString decomposed = QString::fromUtf8("<p>cafe\u0301");
    apply(std::nullopt, composed);
    ASSERT_TRUE(eventually([&] { return finished.size() == 1; }));
    apply(std::nullopt, decomposed);
    EXPECT_EQ(web.loadToken(), (Token{Kind::html, composed}));
    server.setPage("/end", "<p>end");
    loadAndWait(server.url("/end"));
    // Only the composed mark-up and "/end" were started.
    EXPECT_EQ(started.size(), 2);
}

TEST_F(WebViewTest, AddressesThatAreNotWebAddressesAreRefusedAndLogged)
{
    // These cover a file scheme, a script scheme, a data address, text with no scheme, a non-web
    // scheme and http with no host. Each one must be refused.
    const char *refused[] = {"file:///etc/hostname", "javascript:document.title='x'",
                             "data:text/html,<p>hi", "example.com",
                             "ftp://127.0.0.1/",     "http:nohost"};
    for (const char *text : refused) {
        const QUrl url(text);
        apply(url);
        // A refused address still becomes the token, in fully encoded form, so applying it again
        // would not log twice.
        EXPECT_EQ(web.loadToken(), (Token{Kind::url, url.toString(QUrl::FullyEncoded)})) << text;
    }
    // One error per refused address, and nothing was started: "/end" is the only entry in
    // `started`.
    EXPECT_EQ(errors().size(), std::size(refused));
    for (const QString &message : errors())
        EXPECT_TRUE(message.startsWith("WebView provisional navigation failed: "))
            << message.toStdString();
    EXPECT_TRUE(errors().first().contains("\"file\"")) << errors().first().toStdString();

    server.setPage("/end", "<p>end");
    loadAndWait(server.url("/end"));
    EXPECT_EQ(started, QList<QUrl>{server.url("/end")});
}

TEST_F(WebViewTest, PagesCannotLeaveTheWebOnTheirOwn)
{
    server.setPage("/start", "<p>start");
    server.setPage("/end", "<p>end");
    loadAndWait(server.url("/start"));
    // evaluate waits for each script to return, so all three attempts run before the move to
    // "/end".
    for (const char *target :
         {"file:///etc/hostname", "data:text/html,<p>hi", "mailto:someone@example.com"})
        evaluate(web.webView()->page(), QString("location.href = '%1'").arg(target));
    evaluate(web.webView()->page(), "location.href = '/end'");
    ASSERT_TRUE(eventually([&] { return finished.contains(server.url("/end")); }));
    QStringList visited;
    for (const QWebEngineHistoryItem &item : web.webView()->history()->items())
        visited << item.url().toString();
    // History holds only the two web pages; the file, data and mailto targets never entered it.
    EXPECT_EQ(visited,
              QStringList({server.url("/start").toString(), server.url("/end").toString()}));
}

TEST_F(WebViewTest, NewWindowsOpenInTheSameView)
{
    server.setPage("/popup", "<p>popup");
    server.setPage("/linked", "<p>linked");
    // The script calls window.open while the page loads. The link is kept for the second half of
    // the test.
    apply(std::nullopt, "<a id=link target=_blank href='" + server.url("/linked").toString() +
                            "'>link</a><script>window.open('" + server.url("/popup").toString() +
                            "')</script>");
    ASSERT_TRUE(eventually([&] { return finished.contains(server.url("/popup")); }));
    EXPECT_EQ(web.webView()->url(), server.url("/popup"));

    const qsizetype before = finished.size();
    apply(std::nullopt,
          "<a id=link target=_blank href='" + server.url("/linked").toString() + "'>link</a>");
    ASSERT_TRUE(eventually([&] { return finished.size() > before; }));
    evaluate(web.webView()->page(), "document.getElementById('link').click()");
    ASSERT_TRUE(eventually([&] { return finished.contains(server.url("/linked")); }));
    EXPECT_EQ(web.webView()->url(), server.url("/linked"));

    // No other view was made for either.
    const QWidgetList widgets = QApplication::allWidgets();
    // Exactly one QWebEngineView exists, so neither the popup nor the _blank link made a second
    // view.
    EXPECT_EQ(std::count_if(widgets.begin(), widgets.end(),
                            [](QWidget *widget) { return qobject_cast<QWebEngineView *>(widget); }),
              1);
}

TEST_F(WebViewTest, FailuresAreLoggedAsProvisionalBeforeTheResponseAndPlainAfter)
{
    // A port that nothing listens on any more.
    quint16 closedPort = 0;
    {
        // Closing the probe when it leaves scope frees a port, so connecting to it is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closedPort = probe.serverPort();
    }
    apply(QUrl(QString("http://127.0.0.1:%1/").arg(closedPort)));
    ASSERT_TRUE(eventually([&] { return errors().size() == 1; }));
    // The connection fails before any response, so the error carries the "provisional" prefix.
    EXPECT_EQ(errors().first(),
              "WebView provisional navigation failed: net::ERR_CONNECTION_REFUSED");

    // The headers promise 100000 more bytes than are sent, and the socket is aborted after 200 ms.
    // The failure therefore comes after the response began.
    server.setTruncated("/cut", "<p>the first part");
    apply(server.url("/cut"));
    ASSERT_TRUE(eventually([&] { return errors().size() == 2; }));
    EXPECT_TRUE(errors().last().startsWith("WebView navigation failed: "))
        << errors().last().toStdString();
}

TEST_F(WebViewTest, MarkUpOverTwoMegabytesIsNotLoaded)
{
    // The mark-up is "<p>" plus maximumHtmlBytes ASCII characters, which is 3 bytes over the
    // limit.
    const QString big = "<p>" + QString(WebViewComponent::maximumHtmlBytes, 'a');
    apply(std::nullopt, big);
    EXPECT_EQ(web.loadToken(), (Token{Kind::html, big}));
    // The token is recorded and the error logged, but nothing starts. Only "/end" appears in
    // `started`.
    EXPECT_EQ(errors(), QStringList{"WebView provisional navigation failed: The HTML content is "
                                    "larger than 2 MB."});
    server.setPage("/end", "<p>end");
    loadAndWait(server.url("/end"));
    EXPECT_EQ(started, QList<QUrl>{server.url("/end")});
}

TEST(WebViewComponent, WaitsSixtySecondsForAnAnswer)
{
    WebViewComponent web;
    EXPECT_EQ(web.timeoutTimer()->interval(), 60'000);
    EXPECT_TRUE(web.timeoutTimer()->isSingleShot());
}

// The test says when time is up: its clock never runs out by itself.
class WebViewTimeoutTest : public WebViewTest
{
protected:
    static QTimer *stoppedClock()
    {
        // Ownership of the timer passes to the component through WebViewTest.
        auto *timer = new QTimer;
        timer->setSingleShot(true);
        // INT_MAX milliseconds is far longer than any test, so the clock fires only through
        // runOut.
        timer->setInterval(std::numeric_limits<int>::max());
        return timer;
    }
    WebViewTimeoutTest() : WebViewTest(stoppedClock()) {}

    // Fires the clock now; it runs at its usual pace again afterwards.
    void runOut()
    {
        QTimer *timer = web.timeoutTimer();
        const int interval = timer->interval();
        // start(0) also sets the interval to 0, which is why the old interval is saved and put
        // back. The single-shot timer fires on the next turn of the event loop and then stops,
        // which ends the wait.
        timer->start(0);
        eventually([timer] { return !timer->isActive(); });
        timer->setInterval(interval);
    }
};

TEST_F(WebViewTimeoutTest, ARequestWithoutAnswerIsStoppedAndLogged)
{
    server.setHanging("/silent");
    apply(server.url("/silent"));
    ASSERT_TRUE(eventually([&] { return server.pagePaths() == QStringList{"/silent"}; }));
    // The clock runs while the request has no answer.
    EXPECT_TRUE(web.timeoutTimer()->isActive());
    runOut();
    // A load stopped by the timeout still counts as finished.
    ASSERT_TRUE(eventually([&] { return finished.contains(server.url("/silent")); }));
    EXPECT_EQ(errors(),
              QStringList{"WebView provisional navigation failed: The request timed out."});

    // An answer in time stops the clock.
    server.setPage("/quick", "<p>quick");
    loadAndWait(server.url("/quick"));
    EXPECT_FALSE(web.timeoutTimer()->isActive());
    // The quick load added no error, so the timeout error stays the only one.
    EXPECT_EQ(errors().size(), 1);
}

TEST(WebViewComponent, GesturesThatTheConfigurationTurnsOff)
{
    const QPointF at(10, 10);
    QWheelEvent ctrlWheel(at, at, {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
    QWheelEvent wheel(at, at, {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QKeyEvent ctrlPlus(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier);
    // A ShortcutOverride for Ctrl+Minus and a KeyRelease for Alt+Right check that more than
    // KeyPress events are judged.
    QKeyEvent ctrlMinus(QEvent::ShortcutOverride, Qt::Key_Minus, Qt::ControlModifier);
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier);
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                              at, at, at, 0.1, {});
    QKeyEvent altLeft(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    QKeyEvent altRight(QEvent::KeyRelease, Qt::Key_Right, Qt::AltModifier);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QMouseEvent back(QEvent::MouseButtonPress, at, at, Qt::BackButton, Qt::BackButton, {});
    QMouseEvent forward(QEvent::MouseButtonRelease, at, at, Qt::ForwardButton, {}, {});
    QMouseEvent leftClick(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, {});

    struct Case
    {
        const char *name;
        QEvent *event;
        bool magnifies;
        bool navigates;
    };
    const Case cases[] = {
        {"ctrl+wheel", &ctrlWheel, true, false},
        {"wheel", &wheel, false, false},
        {"ctrl+plus", &ctrlPlus, true, false},
        {"ctrl+minus", &ctrlMinus, true, false},
        {"plus", &plus, false, false},
        {"pinch", &pinch, true, false},
        {"alt+left", &altLeft, false, true},
        {"alt+right", &altRight, false, true},
        {"left", &left, false, false},
        {"back button", &back, false, true},
        {"forward button", &forward, false, true},
        {"left button", &leftClick, false, false},
    };
    for (const Case &c : cases) {
        for (const bool magnification : {false, true})
            for (const bool backForward : {false, true}) {
                // Each of the 12 events is tried under all four configurations, 48 checks in all.
                const WebViewConfiguration configuration{.allowsBackForwardNavigation = backForward,
                                                         .allowsMagnification = magnification};
                // An event is refused only when its kind is turned off. For example, Ctrl+wheel
                // with magnification off is refused, and Alt+Left with back-forward on is allowed.
                const bool refused =
                    (c.magnifies && !magnification) || (c.navigates && !backForward);
                EXPECT_EQ(WebViewComponent::refusesInput(c.event, configuration), refused)
                    << c.name << " magnification " << magnification << " back-forward "
                    << backForward;
            }
    }
}

TEST_F(WebViewTest, TheInputFilterFollowsTheFlagsWithoutReloading)
{
    // The page records each wheel event it receives as "ctrl" or "plain".
    const QString page = "<body style='height:3000px'><script>window.seen = [];"
                         "addEventListener('wheel', e => seen.push(e.ctrlKey ? 'ctrl' : 'plain'));"
                         "</script>";
    WebViewConfiguration noZoom{.allowsMagnification = false};
    apply(std::nullopt, page, noZoom);
    // The wheel events go to the view's focus proxy, so the test waits until the page has finished
    // and that proxy exists.
    ASSERT_TRUE(eventually([&] { return finished.size() == 1 && web.webView()->focusProxy(); }));
    QWidget *proxy = web.webView()->focusProxy();
    const QPointF at(50, 50);
    const auto sendWheel = [&](Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at, proxy->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(proxy, &event);
    };
    const auto seen = [&] { return evaluate(web.webView()->page(), "seen.join(' ')").toString(); };
    sendWheel(Qt::ControlModifier);
    sendWheel(Qt::NoModifier);
    // With magnification off, the Ctrl+wheel never reached the page, and only the plain wheel did.
    ASSERT_TRUE(eventually([&] { return seen() == "plain"; })) << seen().toStdString();

    // The same mark-up with a new configuration changes the filter without loading again, so
    // `started` stays at 1.
    apply(std::nullopt, page, WebViewConfiguration{.allowsMagnification = true});
    sendWheel(Qt::ControlModifier);
    ASSERT_TRUE(eventually([&] { return seen() == "plain ctrl"; })) << seen().toStdString();
    EXPECT_EQ(started.size(), 1);
}

TEST(WebViewComponent, ZoomStaysWithinTheEngineLimits)
{
    WebViewComponent web;
    // The scale is clamped to the engine's zoom range of 0.25 to 5.0. So 0.1 becomes 0.25, 1.5
    // stays 1.5, and 12.0 becomes 5.0.
    for (const auto &[scale, zoom] : {std::pair{0.1, 0.25}, {1.5, 1.5}, {12.0, 5.0}}) {
        web.setScale(scale);
        EXPECT_DOUBLE_EQ(web.webView()->zoomFactor(), zoom) << scale;
    }
}
