#pragma once

#include "deploy/previewaction.h"
#include "model/kioskscreen.h"

#include <QList>
#include <QSet>
#include <QUuid>

#include <functional>
#include <optional>

// What the preview's actions read and change, and the effects they ask of the world. The
// preview view is one; tests and benchmarks use plain ones.
class PreviewActionTarget
{
public:
    virtual ~PreviewActionTarget() = default;

    virtual const QList<KioskScreen> &screens() const = 0;
    virtual qint64 currentScreenIndex() const = 0;
    virtual void setCurrentScreenIndex(qint64 index) = 0;
    virtual const QSet<QUuid> &hiddenComponentIds() const = 0;
    // Called only when the component's hidden state changes.
    virtual void setComponentHidden(const QUuid &id, bool hidden) = 0;
    virtual const std::optional<QUuid> &focusedComponentId() const = 0;
    virtual void setFocusedComponentId(const std::optional<QUuid> &id) = 0;
    // Sets the title, the message, then shows the alert.
    virtual void showAlert(const QString &title, const QString &message) = 0;

    // Runs `task` once the current event has been handled, unless the target is gone by then.
    virtual void defer(std::function<void()> task) = 0;
    // Runs `task` when a focus mark has been shown long enough, unless the target is gone.
    virtual void deferFocusReset(std::function<void()> task) = 0;
    // Tells the video component `componentId` to "play", "pause", "stop" or "reset".
    virtual void postPlayback(const QUuid &componentId, const QString &command) = 0;
    // Both return whether the output was changed; the actions ignore it.
    virtual bool stepVolume(int delta) = 0;
    virtual bool toggleMute() = 0;
    virtual void print() = 0;
    virtual void openWebPage() = 0;
};

// Applies action strings to a target. Alerts, "quit", "print" and "open_url" act in a deferred
// task; everything else, the volume included, has acted when apply() returns. Bad or unknown
// strings do nothing.
class PreviewActionDispatcher
{
public:
    static constexpr int volumeStep = 10;

    explicit PreviewActionDispatcher(PreviewActionTarget &target) : m_target(target) {}

    // `screen` is the screen the tapped component is drawn on: component actions find their
    // target among its components only.
    void apply(QStringView action, const KioskScreen &screen);
    void apply(const PreviewAction &action, const KioskScreen &screen);

private:
    void applySystem(PreviewActions::SystemKeyword keyword);
    void applyComponent(const PreviewActions::Component &action, const KioskScreen &screen);
    void setHidden(const QUuid &id, bool hidden);

    PreviewActionTarget &m_target;
};
