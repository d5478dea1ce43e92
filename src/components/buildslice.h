#pragma once

#include <QElapsedTimer>

#include <algorithm>

// The items of a screen of thousands are made over several event-loop turns, so that the window
// paints what is ready and answers in between. A slice makes a first few items whatever the
// time, and ends after that once it has had its time.
class BuildSlice
{
public:
    // The first slice: a common screen whole, a crowded one soon enough to paint without delay.
    static constexpr int firstSmallest = 200;
    // A later slice, made area by area (see AreaBuildOrder): the repaint after it covers its
    // area alone, so a small slice costs little.
    static constexpr int laterSmallest = 50;
    static constexpr qint64 milliseconds = 12;
    static constexpr qint64 longest = 250;

    // The first slice of a build when `between` is not running, else a later one, `between`
    // having measured the time since the previous slice ended. A later slice takes about a frame,
    // or as long as the window took between the slices, a quarter of a second at most: Qt takes
    // longer than a frame to take the new items of a crowded screen in, and the repaint that
    // shows a slice draws every item already made where it lies, which takes longer the more
    // crowded the screen. Slices no longer than a fixed time would be repainted more often the
    // more items there are, each time at a greater cost, and the build would grow with the
    // square of the items.
    explicit BuildSlice(const QElapsedTimer &between = {})
        : m_smallest(between.isValid() ? laterSmallest : firstSmallest),
          m_budget(between.isValid() ? std::clamp(between.elapsed(), milliseconds, longest)
                                     : milliseconds)
    {
        m_timer.start();
    }

    // Whether the slice that made `made` items so far has had its share of the turn.
    bool isFull(int made) const { return made >= m_smallest && m_timer.elapsed() >= m_budget; }

private:
    int m_smallest;
    qint64 m_budget;
    QElapsedTimer m_timer;
};
