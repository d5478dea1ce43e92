/*
 * Renders a web-view component. prepare() reads the component's address, mark-up and input flags,
 * and decides between a placeholder card and a live WebViewComponent. The live-widget machinery
 * then asks for that widget through wantsLiveWidget(), makeLiveWidget(), updateLiveWidget() and
 * scaleLiveWidget(). Only the preview loads content. On the canvas, and for a component with
 * neither address nor mark-up, paint() draws the card.
 */
#include "components/webviewcomponentrenderer.h"

#include "components/platformstyle.h"
#include "components/webengineavailability.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

QString trimmedText(const StringMap &properties, const QString &key)
{
    return PropertyReader(properties).text(key, {}).trimmed();
}

} // namespace

WebViewComponentRenderer::WebViewComponentRenderer(const ComponentViewInputs &inputs,
                                                   QGraphicsItem *parent)
    : LiveComponentView(inputs, parent)
{
    // Runs with no previous inputs, so an unreadable address is logged on the first preparation.
    prepare(nullptr);
}

std::optional<QUrl> WebViewComponentRenderer::parseUrl(const QString &text)
{
    // Strict parsing comes first. An address with a blank in its path fails there, then passes
    // once escaping turns the blank into %20.
    QUrl url(text, QUrl::StrictMode);
    if (url.isValid())
        return url;
    // Reserved characters and existing escapes stay as they are; everything else that a URL
    // may not hold (blanks, non-ASCII letters, quotes, braces) is escaped.
    const QByteArray encoded =
        QUrl::toPercentEncoding(text, QByteArrayLiteral("!#$&'()*+,/:;=?@[]%"));
    url = QUrl(QString::fromLatin1(encoded), QUrl::StrictMode);
    if (url.isValid())
        return url;
    return std::nullopt;
}

void WebViewComponentRenderer::prepare(const ComponentViewInputs *previous)
{
    const StringMap &properties = component().properties;
    const PropertyReader read(properties);
    // Both texts are trimmed, so a property holding only blanks counts as empty.
    const QString address = trimmedText(properties, PropertyKeys::url);
    const QString html = trimmedText(properties, PropertyKeys::htmlContent);
    const bool preview = inputs().isPreviewMode;

    m_configuration = WebViewConfiguration{
        .allowsBackForwardNavigation = read.flag(PropertyKeys::allowsBackForwardNavigation),
        .allowsMagnification = read.flag(PropertyKeys::allowsMagnification, true),
        .allowsLinkPreview = read.flag(PropertyKeys::allowsLinkPreview),
    };
    m_url.reset();
    m_htmlContent.reset();
    // The canvas never loads web content.
    if (preview && !address.isEmpty()) {
        // An unreadable address leaves m_url empty while the placeholder stays off. The live page
        // then gets neither address nor mark-up, and apply() clears whatever it showed.
        m_url = parseUrl(address);
        // The failure is logged only when the address differs from the previous inputs', so
        // redrawing with the same unreadable address logs it once.
        const bool addressChanged =
            !previous || trimmedText(previous->component.properties, PropertyKeys::url) != address;
        if (!m_url && addressChanged)
            logWebViewFailure(true, QStringLiteral("The address cannot be read as a URL."));
    } else if (preview && !html.isEmpty()) {
        m_htmlContent = html;
    }
    // The card shows on the canvas, and in the preview when both trimmed texts are empty.
    m_showsPlaceholder = !preview || (address.isEmpty() && html.isEmpty());

    if (m_showsPlaceholder)
        preparePlaceholder(address);
    else
        m_placeholder = {};
    setPaintBounds(frame());
    // Comes after the bounds and card are set, so the live-widget machinery sees the new
    // wantsLiveWidget() answer and the new values.
    refreshLiveWidget();
}

void WebViewComponentRenderer::preparePlaceholder(const QString &address)
{
    using PlatformStyle::TextStyle;
    const QRectF box = frame();
    m_card = PlatformStyle::roundedRect(box, 8);
    const QColor secondary = PlatformStyle::secondary();
    std::vector<StackedContent> items{
        StackedContent::symbol(QStringLiteral("globe"),
                               PlatformStyle::textStyleSize(TextStyle::title), PlatformStyle::blue),
        StackedContent::text(L10n::tr("Web View"), PlatformStyle::textStyleFont(TextStyle::caption),
                             secondary)};
    // The address line is added only when there is one. The symbol and title always show.
    if (!address.isEmpty()) {
        const QFont caption2 = PlatformStyle::textStyleFont(TextStyle::caption2);
        // Elided in the middle to the card's width, so both the start and the end of the address
        // stay visible.
        items.push_back(StackedContent::text(
            QFontMetricsF(caption2).elidedText(address, Qt::ElideMiddle, box.width()), caption2,
            secondary));
    }
    m_placeholder = StackedContent::column(std::move(items), PlatformStyle::defaultSpacing);
    m_placeholder.centreOn(box.center());
}

void WebViewComponentRenderer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // A live page lies over the item; the item itself draws nothing then.
    if (!m_showsPlaceholder || frame().isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(m_card, PlatformStyle::withAlpha(PlatformStyle::blue, 0.1));
    // Clipping to the frame keeps a symbol or text wider than the card inside it.
    painter->setClipRect(frame(), Qt::IntersectClip);
    m_placeholder.paint(painter);
}

WebViewComponent *WebViewComponentRenderer::webViewComponent() const
{
    return static_cast<WebViewComponent *>(liveWidget());
}

bool WebViewComponentRenderer::wantsLiveWidget() const
{
    // Asks for a live page only in the preview when there is content, and only when the engine may
    // start in this process.
    return !m_showsPlaceholder && WebEngineAvailability::canStartHere();
}

QWidget *WebViewComponentRenderer::makeLiveWidget()
{
    return new WebViewComponent;
}

void WebViewComponentRenderer::updateLiveWidget(QWidget *widget)
{
    static_cast<WebViewComponent *>(widget)->apply(m_url, m_htmlContent, m_configuration);
}

void WebViewComponentRenderer::scaleLiveWidget(QWidget *widget, double scale)
{
    static_cast<WebViewComponent *>(widget)->setScale(scale);
}
