#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

// Time as the inspector's write-back sees it: a monotonic clock (so setting the system clock back
// never blocks edits) and single-shot tasks on the main thread. Injected so that tests and
// benchmarks step time by hand instead of sleeping.
class InspectorClock
{
public:
    virtual ~InspectorClock();

    virtual std::chrono::nanoseconds now() const = 0;
    // Runs `task` once, `delay` from now, unless `context` is gone by then.
    virtual void schedule(std::chrono::milliseconds delay, const QObject *context,
                          std::function<void()> task) = 0;

    // The real clock: QElapsedTimer and QTimer.
    static std::shared_ptr<InspectorClock> system();
};

// A clock that moves only when told: advance() runs every task that falls due, in order of due
// time (ties in the order they were scheduled), with now() at each task's due time.
class ManualInspectorClock : public InspectorClock
{
public:
    std::chrono::nanoseconds now() const override { return m_now; }
    void schedule(std::chrono::milliseconds delay, const QObject *context,
                  std::function<void()> task) override;

    void advance(std::chrono::nanoseconds by);
    // Runs the tasks due now (those scheduled with no delay).
    void runDue() { advance(std::chrono::nanoseconds(0)); }
    std::size_t pendingTasks() const { return m_tasks.size(); }

private:
    struct Task
    {
        bool hasContext;
        QPointer<const QObject> context;
        std::function<void()> task;
    };

    std::chrono::nanoseconds m_now{std::chrono::seconds(1000)};
    std::multimap<std::chrono::nanoseconds, Task> m_tasks;
};
