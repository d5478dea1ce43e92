/*
 * Sorts the pending items into one list per grid area, keyed by the area holding each item's
 * top-left corner, with one more list last for the rest. take then hands them out across calls,
 * resuming where the previous call stopped through m_next and each area's taken count.
 */
#include "components/areabuildorder.h"

#include <algorithm>
#include <cmath>

void AreaBuildOrder::reset(QSizeF page, const std::vector<Pending> &pending)
{
    // Every list is cleared, the rest included, so nothing from a previous build is made again.
    for (auto &keys : m_keys)
        keys.clear();
    m_taken.fill(0);
    m_next = 0;
    m_left = pending.size();
    const QRectF whole(QPointF(0, 0), page);
    for (const Pending &item : pending) {
        size_t area = rest;
        // An empty page or an item of zero width or height intersects nothing, so such items go to
        // the rest and the division by a zero side never runs.
        if (item.area.intersects(whole)) {
            // The corner is clamped into the page: an item reaching in from outside starts at
            // its edge.
            const auto cell = [](double at, double length) {
                // On a page 800 wide, a left edge of 250 gives floor(2.5) = 2; a left edge of -30
                // gives -1, clamped to 0.
                const double cell = std::floor(at / length * areasPerSide);
                return size_t(std::clamp(cell, 0.0, double(areasPerSide - 1)));
            };
            area = cell(item.area.top(), page.height()) * areasPerSide +
                   cell(item.area.left(), page.width());
        }
        m_keys[area].push_back(item.key);
    }
}

void AreaBuildOrder::take(const BuildSlice &slice, const std::function<void(qsizetype key)> &make)
{
    int made = 0;
    // m_next is kept between calls, so each call resumes at the area the previous one stopped in.
    for (; m_next <= rest; ++m_next) {
        const std::vector<qsizetype> &keys = m_keys[m_next];
        size_t &taken = m_taken[m_next];
        // The count of made items is checked before each make, so an item is counted as taken only
        // after make has run for it.
        for (; taken < keys.size(); ++taken, --m_left, ++made) {
            if (slice.isFull(made))
                return;
            make(keys[taken]);
        }
    }
}
