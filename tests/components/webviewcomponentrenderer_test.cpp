/*
 * Tests WebViewComponentRenderer in two modes, on the canvas and in the preview. On the canvas it
 * only draws a placeholder card: the label, then the trimmed address. It never exposes a URL or
 * markup there. In the preview it picks a trimmed address first, else trimmed markup, else the
 * card, and it reads its flags from exact words. The last test places a ComponentRenderer in a
 * shown QGraphicsView with LiveWidgetHost installed, then checks that a live page follows the
 * item's position and the view's zoom, loads once, and is destroyed when the content goes blank.
 */
#include "componenttestsupport.h"
#include "webtestsupport.h"

#include "components/componentrenderer.h"
#include "components/livewidgethost.h"
#include "components/platformstyle.h"
#include "components/webviewcomponentrenderer.h"
#include "platform/applogger.h"

#include <QGraphicsView>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

// Every test builds its renderer through this helper; the preview flag chooses canvas or preview
// behaviour, and the frame is 300 by 200 unless a size is given.
WebViewComponentRenderer webView(StringMap properties, bool preview, Size size = {300, 200})
{
    return WebViewComponentRenderer(
        {.component = componentOf(ComponentType::webView, size, std::move(properties)),
         .isPreviewMode = preview});
}

} // namespace

// On the canvas, the address is only trimmed of surrounding blanks and shown as the second text,
// even when it is no URL; markup is never shown, and nothing is loaded or logged.
TEST(WebViewComponentRenderer, TheCanvasShowsACardWithTheAddressAndLoadsNothing)
{
    struct Case
    {
        StringMap properties;
        QStringList texts;
    };
    const Case cases[] = {
        {{}, {"Web View"}},
        {{{"url", "  https://example.com/\n"}}, {"Web View", "https://example.com/"}},
        {{{"url", "not a url at all"}}, {"Web View", "not a url at all"}},
        {{{"htmlContent", "<p>never shown"}}, {"Web View"}},
    };
    // One capture spans all cases, so the check after the loop proves that no case logged an
    // error.
    LogCapture log;
    for (const Case &c : cases) {
        auto view = webView(c.properties, false);
        EXPECT_TRUE(view.showsPlaceholder());
        EXPECT_EQ(view.placeholderTexts(), c.texts);
        EXPECT_EQ(view.url(), std::nullopt);
        EXPECT_EQ(view.htmlContent(), std::nullopt);
    }
    EXPECT_TRUE(log.errorMessages().isEmpty());

    // A light blue card; an address too long for the frame is shortened in the middle.
    const QString address = "https://example.com/" + QString(200, 'x') + "/end";
    // A 160-wide frame cannot fit an address of over 200 characters, so the text is elided in the
    // middle, keeping the scheme at the front and the last segment at the end.
    auto view = webView({{"url", address}}, false, {160, 120});
    const QString shown = view.placeholderTexts().value(1);
    EXPECT_TRUE(shown.startsWith("https://") && shown.endsWith("/end") && shown.contains(u'…'))
        << shown.toStdString();
    const QImage image = render(&view, {160, 120});
    // A point near the left edge at half the frame's height lies inside the card; light blue means
    // blue above red, with red still above 200.
    const QColor card = pixel(image, 6, 60);
    EXPECT_TRUE(card.blue() > card.red() && card.red() > 200) << card.name().toStdString();
}

// A non-blank address wins even when markup is also set; markup is used, trimmed, only when the
// address is blank; when both are blank the card shows with its label alone.
TEST(WebViewComponentRenderer, ThePreviewShowsTheAddressElseTheMarkUpElseTheCard)
{
    struct Case
    {
        StringMap properties;
        std::optional<QUrl> url;
        std::optional<QString> html;
        bool placeholder;
    };
    const Case cases[] = {
        {{{"url", " \n https://example.com/a\t\n"}}, QUrl("https://example.com/a"), {}, false},
        {{{"url", "https://example.com/a"}, {"htmlContent", "<p>x"}},
         QUrl("https://example.com/a"),
         {},
         false},
        {{{"url", "  \n"}, {"htmlContent", "\n <p>x </p>\n"}}, {}, "<p>x </p>", false},
        {{{"url", ""}, {"htmlContent", " "}}, {}, {}, true},
        {{}, {}, {}, true},
        // Characters a URL may not hold are escaped; no scheme is added.
        {{{"url", "https://example.com/a b"}}, QUrl("https://example.com/a%20b"), {}, false},
        {{{"url", "example.com"}}, QUrl("example.com"), {}, false},
        // Nothing reads this: a live page that stays empty.
        {{{"url", "http://[::1"}}, {}, {}, false},
    };
    for (const Case &c : cases) {
        // Printing the properties names the failing case, since the loop otherwise gives no case
        // index.
        SCOPED_TRACE(::testing::PrintToString(c.properties.toStdMap()));
        auto view = webView(c.properties, true);
        EXPECT_EQ(view.url(), c.url);
        EXPECT_EQ(view.htmlContent(), c.html);
        EXPECT_EQ(view.showsPlaceholder(), c.placeholder);
        EXPECT_EQ(view.placeholderTexts(), c.placeholder ? QStringList{"Web View"} : QStringList{});
    }
}

// An unreadable address in the preview gives exactly one error, with this fixed message.
TEST(WebViewComponentRenderer, AnAddressThatCannotBeReadIsLoggedOnceInThePreview)
{
    LogCapture log;
    auto view = webView({{"url", "http://[::1"}}, true);
    // Reapplying identical inputs must not add a second log entry.
    view.setInputs(view.inputs());
    EXPECT_EQ(log.errorMessages(), QStringList{"WebView provisional navigation failed: The address "
                                               "cannot be read as a URL."});
}

// Only the lower-case words "true" and "false" change a flag; "True", "FALSE", "yes" or an empty
// value leave its default, which is off for back-forward navigation and link preview and on for
// magnification; user agent and custom CSS stay unset.
TEST(WebViewComponentRenderer, FlagsReadExactWords)
{
    struct Case
    {
        StringMap properties;
        bool backForward, magnification, linkPreview;
    };
    const Case cases[] = {
        {{}, false, true, false},
        {{{"allowsBackForwardNavigation", "true"},
          {"allowsMagnification", "false"},
          {"allowsLinkPreview", "true"}},
         true,
         false,
         true},
        {{{"allowsBackForwardNavigation", "True"},
          {"allowsMagnification", "FALSE"},
          {"allowsLinkPreview", "yes"}},
         false,
         true,
         false},
        {{{"allowsMagnification", ""}}, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.properties.toStdMap()));
        const WebViewConfiguration configuration = webView(c.properties, true).configuration();
        EXPECT_EQ(configuration.allowsBackForwardNavigation, c.backForward);
        EXPECT_EQ(configuration.allowsMagnification, c.magnification);
        EXPECT_EQ(configuration.allowsLinkPreview, c.linkPreview);
        EXPECT_EQ(configuration.userAgent, std::nullopt);
        EXPECT_EQ(configuration.customCSS, std::nullopt);
    }
}

TEST(WebViewComponentRenderer, ThePreviewPutsALivePageOverTheComponent)
{
    // The view is smaller than the scene and is shown before LiveWidgetHost is installed, so the
    // live page is placed over a real, visible view.
    QGraphicsScene scene(0, 0, 800, 600);
    QGraphicsView view(&scene);
    view.resize(700, 500);
    view.show();
    LiveWidgetHost::install(&view);
    const PlacedComponent component =
        componentOf(ComponentType::webView, {300, 200},
                    {{"htmlContent", "<p id=p>hello"}, {"allowsMagnification", "false"}});
    ComponentRenderer renderer({.component = component, .isPreviewMode = true});
    renderer.setPos(50, 40);
    scene.addItem(&renderer);
    // The renderer's content view is the web renderer; in the preview with content it owns the
    // live WebViewComponent checked next.
    auto *content = qobject_cast<WebViewComponentRenderer *>(renderer.contentView());
    ASSERT_NE(content, nullptr);
    WebViewComponent *web = content->webViewComponent();
    ASSERT_NE(web, nullptr);
    int loads = 0;
    // Only load starts are counted, so the later check can prove that neither reapplying the
    // inputs nor zooming reloads the page.
    QObject::connect(web->webView()->page(), &QWebEnginePage::loadingChanged, web,
                     [&](const QWebEngineLoadingInfo &info) {
                         loads += info.status() == QWebEngineLoadingInfo::LoadStartedStatus;
                     });
    EXPECT_FALSE(web->configuration().allowsMagnification);
    // The item's scene position (50, 40) is mapped into the view, and the page's size equals the
    // component's 300 by 200; polling is needed because placement is not immediate.
    ASSERT_TRUE(eventually(
        [&] { return web->geometry() == QRect(view.mapFromScene(50, 40), QSize(300, 200)); }));
    // Reading the paragraph's text through JavaScript shows that the markup was loaded as the
    // page.
    ASSERT_TRUE(eventually([&] {
        return evaluate(web->webView()->page(), "document.getElementById('p')?.textContent")
                   .toString() == "hello";
    }));

    // Redrawing with the same content keeps the page; the view's zoom reaches the page.
    renderer.setInputs(renderer.inputs());
    // Scaling the view by 2 must set the page zoom to 2 and grow the widget to 600 by 400.
    view.scale(2, 2);
    ASSERT_TRUE(eventually([&] { return web->webView()->zoomFactor() == 2; }));
    EXPECT_EQ(web->geometry().size(), QSize(600, 400));
    EXPECT_EQ(loads, 1);

    // Blank content: the card again, and the page goes.
    QPointer<WebViewComponent> gone = web;
    ComponentViewInputs blank = renderer.inputs();
    blank.component.properties = {{"htmlContent", "  "}};
    renderer.setInputs(blank);
    EXPECT_TRUE(content->showsPlaceholder());
    EXPECT_EQ(content->webViewComponent(), nullptr);
    EXPECT_TRUE(eventually([&] { return gone.isNull(); }));
    scene.removeItem(&renderer);
}
