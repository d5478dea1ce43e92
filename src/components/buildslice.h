#pragma once

#include <QElapsedTimer>

// The items of a screen of thousands are made over several event-loop turns, so that the window
// paints what is ready and answers in between. A slice always makes a first few hundred (a
// common screen is made at once); beyond them it ends once it has taken about a frame.
class BuildSlice
{
public:
    static constexpr int smallest = 500;
    static constexpr qint64 milliseconds = 12;

    BuildSlice() { m_timer.start(); }

    // Whether the slice that made `made` items so far has had its share of the turn.
    bool isFull(int made) const { return made >= smallest && m_timer.elapsed() >= milliseconds; }

private:
    QElapsedTimer m_timer;
};
