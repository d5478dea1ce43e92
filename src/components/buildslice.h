#pragma once

#include <QElapsedTimer>

#include <algorithm>

// The items of a screen of thousands are made over several event-loop turns, so that the window
// paints what is ready and answers in between. A slice always makes a first few hundred (a
// common screen is made at once); beyond them it ends once it has taken about a frame, or as
// long as the window took between the slices (painting a crowded screen takes longer than a
// frame, and the build would otherwise wait on it ever more).
class BuildSlice
{
public:
    static constexpr int smallest = 500;
    static constexpr qint64 milliseconds = 12;

    // `between` measures the time since the previous slice ended, when there was one.
    explicit BuildSlice(const QElapsedTimer &between = {})
        : m_budget(between.isValid() ? std::max(milliseconds, between.elapsed()) : milliseconds)
    {
        m_timer.start();
    }

    // Whether the slice that made `made` items so far has had its share of the turn.
    bool isFull(int made) const { return made >= smallest && m_timer.elapsed() >= m_budget; }

private:
    qint64 m_budget;
    QElapsedTimer m_timer;
};
