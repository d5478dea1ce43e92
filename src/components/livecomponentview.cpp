/*
 * Keeps at most one live widget for each view, on the host of the view that shows its scene.
 * showOn drops the old widget before it makes and attaches a new one, refreshLiveWidget updates,
 * makes or drops the widget as the inputs ask, and a scene change drops the widget before the move
 * and looks for a host after it.
 */
#include "components/livecomponentview.h"

LiveComponentView::~LiveComponentView()
{
    dropLiveWidget();
}

void LiveComponentView::liveWidgetHostAvailable(LiveWidgetHost &host)
{
    // A host that announces itself again leaves a widget it already holds in place.
    if (m_widget && m_host == &host)
        return;
    if (wantsLiveWidget())
        showOn(host);
}

void LiveComponentView::refreshLiveWidget()
{
    if (!wantsLiveWidget()) {
        dropLiveWidget();
        return;
    }
    if (m_widget) {
        updateLiveWidget(m_widget);
        return;
    }
    if (LiveWidgetHost *host = LiveWidgetHost::forItem(this))
        showOn(*host);
}

void LiveComponentView::showOn(LiveWidgetHost &host)
{
    dropLiveWidget();
    QWidget *widget = makeLiveWidget();
    m_host = &host;
    m_widget = widget;
    host.attach(this, widget, [this, widget](double scale) { scaleLiveWidget(widget, scale); });
    updateLiveWidget(widget);
}

void LiveComponentView::dropLiveWidget()
{
    if (m_host)
        m_host->detach(this);
    m_host = nullptr;
    m_widget = nullptr;
}

QVariant LiveComponentView::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSceneChange)
        dropLiveWidget();
    else if (change == ItemSceneHasChanged)
        refreshLiveWidget();
    return ComponentView::itemChange(change, value);
}
