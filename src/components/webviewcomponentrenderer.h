#pragma once

#include "components/livecomponentview.h"
#include "components/stackedcontent.h"
#include "components/webviewcomponent.h"

#include <QPainterPath>

// A Web View component. On the canvas it never loads anything: a light blue card with a globe,
// "Web View" and the address when one is set. In the preview it shows a live page of the
// address ("url", trimmed) or else of the mark-up ("htmlContent", trimmed), and the card when
// both are blank.
class WebViewComponentRenderer : public LiveComponentView
{
    Q_OBJECT

public:
    explicit WebViewComponentRenderer(const ComponentViewInputs &inputs,
                                      QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

    // The address read as a URL: as written, else with the characters a URL may not hold
    // percent-encoded; none when neither reads. No scheme or other part is added.
    static std::optional<QUrl> parseUrl(const QString &text);

    // What the preview hands the live page.
    const std::optional<QUrl> &url() const { return m_url; }
    const std::optional<QString> &htmlContent() const { return m_htmlContent; }
    const WebViewConfiguration &configuration() const { return m_configuration; }

    bool showsPlaceholder() const { return m_showsPlaceholder; }
    // The card's texts, top to bottom.
    QStringList placeholderTexts() const { return m_placeholder.texts(); }
    // The live page while one is shown.
    WebViewComponent *webViewComponent() const;

protected:
    void prepare(const ComponentViewInputs *previous) override;
    bool wantsLiveWidget() const override;
    QWidget *makeLiveWidget() override;
    void updateLiveWidget(QWidget *widget) override;
    void scaleLiveWidget(QWidget *widget, double scale) override;

private:
    void preparePlaceholder(const QString &address);

    std::optional<QUrl> m_url;
    std::optional<QString> m_htmlContent;
    WebViewConfiguration m_configuration;
    bool m_showsPlaceholder = true;
    QPainterPath m_card;
    StackedContent m_placeholder;
};
