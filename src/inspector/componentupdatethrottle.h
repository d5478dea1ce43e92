#pragma once

#include "inspector/componentpatch.h"
#include "model/placedcomponent.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class InspectorClock;
class InspectorComponentBinding;

// An inspector section's write-back of edited components: at most one write per interval
// reaches the binding, so that a slider or colour picker dragged along does not rewrite the
// document at every step, and each accepted write is announced once more 50 ms later.
//
// An edit that comes sooner is not lost: what it changed (its patch against what the binding
// shows, the waiting patch included) waits for the interval's end, newer changes of the same keys
// replacing older ones, and is then applied onto the component as it stands. Meanwhile the
// binding shows it, so the next edit is built on it. Should the component no longer be selected
// by then, the patch goes straight into the document by the component's identifier; a component
// deleted meanwhile takes nothing. The user's last edit always lands.
class ComponentUpdateThrottle : public QObject
{
    Q_OBJECT

public:
    ComponentUpdateThrottle(std::shared_ptr<InspectorComponentBinding> binding,
                            std::chrono::milliseconds interval,
                            std::shared_ptr<InspectorClock> clock = {}, QObject *parent = nullptr);
    // A waiting patch is written at once rather than lost.
    ~ComponentUpdateThrottle() override;

    // The throttled write-back.
    void update(const PlacedComponent &component);
    // Writes at once, announcing it again at the event loop's next turn; neither waits for nor
    // holds back throttled writes.
    void updateImmediately(const PlacedComponent &component);
    // Writes a waiting patch now (the section goes away or shows another component).
    void flush();
    bool hasPendingPatch() const { return m_pending.has_value(); }

    // update() as a function, for the views that take one.
    std::function<void(const PlacedComponent &)> function();

    std::chrono::milliseconds interval() const { return m_interval; }
    const std::shared_ptr<InspectorComponentBinding> &binding() const { return m_binding; }
    const std::shared_ptr<InspectorClock> &clock() const { return m_clock; }

private:
    void accept(const PlacedComponent &component);
    // `edit`, built on what the binding shows, as it is written now: what it changes on top of
    // what is stored, so that edits still held back (by any write-back) go on waiting.
    PlacedComponent settled(const PlacedComponent &edit) const;
    void scheduleFlush(std::chrono::nanoseconds after);
    std::chrono::nanoseconds elapsed() const;

    std::shared_ptr<InspectorComponentBinding> m_binding;
    std::chrono::milliseconds m_interval;
    std::shared_ptr<InspectorClock> m_clock;
    // The last accepted write, or the moment the section was built.
    std::chrono::nanoseconds m_lastAccepted;
    std::optional<ComponentPatch> m_pending;
    // Tells a scheduled flush whether it is still the one meant.
    quint64 m_generation = 0;
    bool m_flushScheduled = false;
};

// Posts "componentUpdated" with `manager` as its sender after `delay`, unless that editing state
// is gone by then: for the component as it stands by then (the selection's while it is selected,
// else the document's), or as `component` has it where it is found nowhere.
class DocumentStateManager;
void postComponentUpdatedLater(InspectorClock &clock, std::chrono::milliseconds delay,
                               const std::shared_ptr<DocumentStateManager> &manager,
                               const PlacedComponent &component);
