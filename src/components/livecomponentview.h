#pragma once

#include "components/componentview.h"
#include "components/livewidgethost.h"

#include <QPointer>
#include <QWidget>

// A component view that, in the preview, shows a live widget over itself: the view that shows
// its scene places and sizes the widget through its LiveWidgetHost. Without a host (on the
// canvas, or before the preview's view has one) only the item itself is drawn.
class LiveComponentView : public ComponentView, public LiveWidgetClient
{
    Q_OBJECT

public:
    ~LiveComponentView() override;

    // The live widget while one is shown, else null.
    QWidget *liveWidget() const { return m_widget; }

    void liveWidgetHostAvailable(LiveWidgetHost &host) override;

protected:
    using ComponentView::ComponentView;

    // Whether the inputs call for a live widget now.
    virtual bool wantsLiveWidget() const = 0;
    // A new live widget; the host takes it.
    virtual QWidget *makeLiveWidget() = 0;
    // Brings the live widget in step with the inputs.
    virtual void updateLiveWidget(QWidget *widget) = 0;
    // The view shows the item at `scale` pixels per scene unit.
    virtual void scaleLiveWidget(QWidget *widget, double scale) = 0;

    // Makes, updates or drops the live widget as the inputs now ask; subclasses call it at the
    // end of prepare().
    void refreshLiveWidget();

    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void showOn(LiveWidgetHost &host);
    void dropLiveWidget();

    QPointer<LiveWidgetHost> m_host;
    QPointer<QWidget> m_widget;
};
