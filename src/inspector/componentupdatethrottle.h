#pragma once

#include "model/placedcomponent.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class InspectorComponentBinding;

// An inspector section's write-back of edited components: at most one per interval reaches the
// binding, so that a slider or colour picker dragged along does not rewrite the document at
// every step. An edit that comes sooner waits for the interval's end, and only the latest
// waiting edit is written then, so the last value a control reached is never lost. Every
// accepted edit is announced once more 50 ms after its write.
class ComponentUpdateThrottle : public QObject
{
    Q_OBJECT

public:
    ComponentUpdateThrottle(std::shared_ptr<InspectorComponentBinding> binding,
                            std::chrono::milliseconds interval, QObject *parent = nullptr);
    // A waiting edit is written at once rather than lost.
    ~ComponentUpdateThrottle() override;

    void update(const PlacedComponent &component);
    // update() as a function, for the views that take one.
    std::function<void(const PlacedComponent &)> function();

private:
    void accept(const PlacedComponent &component);

    std::shared_ptr<InspectorComponentBinding> m_binding;
    std::chrono::milliseconds m_interval;
    // Since the last accepted edit, or since the section was built.
    QElapsedTimer m_sinceAccepted;
    QTimer m_waiting;
    std::optional<PlacedComponent> m_pending;
};
