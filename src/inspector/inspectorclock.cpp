/*
 * Implements the real clock as one process-wide object over QElapsedTimer and QTimer::singleShot,
 * and the manual clock as a multimap of due times drained by advance().
 */
#include "inspector/inspectorclock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

class SystemInspectorClock : public InspectorClock
{
public:
    SystemInspectorClock() { m_timer.start(); }

    std::chrono::nanoseconds now() const override
    {
        return std::chrono::nanoseconds(m_timer.nsecsElapsed());
    }

    void schedule(std::chrono::milliseconds delay, const QObject *context,
                  std::function<void()> task) override
    {
        // With a context, Qt drops the timer when that object is destroyed; without one the task
        // always runs.
        if (context)
            QTimer::singleShot(delay, context, std::move(task));
        else
            QTimer::singleShot(delay, std::move(task));
    }

private:
    QElapsedTimer m_timer;
};

} // namespace

InspectorClock::~InspectorClock() = default;

std::shared_ptr<InspectorClock> InspectorClock::system()
{
    static const auto clock = std::make_shared<SystemInspectorClock>();
    return clock;
}

void ManualInspectorClock::schedule(std::chrono::milliseconds delay, const QObject *context,
                                    std::function<void()> task)
{
    // The flag keeps a task whose context has since died apart from one scheduled without a
    // context, since both leave the QPointer null; equal due times keep their scheduling order in
    // the multimap.
    m_tasks.emplace(m_now + delay, Task{context != nullptr, context, std::move(task)});
}

void ManualInspectorClock::advance(std::chrono::nanoseconds by)
{
    const auto end = m_now + by;
    // Tasks may schedule more tasks; those that fall due before `end` run too.
    while (!m_tasks.empty() && m_tasks.begin()->first <= end) {
        // Extracting before running lets the task schedule new tasks without invalidating the
        // loop's iterator.
        auto node = m_tasks.extract(m_tasks.begin());
        m_now = std::max(m_now, node.key());
        Task &task = node.mapped();
        if (!task.hasContext || task.context)
            task.task();
    }
    // Time ends at `end` even when no task fell due at that moment.
    m_now = end;
}
