#pragma once

#include "components/buildslice.h"
#include "model/placedcomponent.h"

#include <QRectF>
#include <QSizeF>

#include <array>
#include <functional>
#include <vector>

// The order in which the items of a crowded page are made, slice by slice: area by area of a
// grid over the page, each item in the area of its top-left corner, and within an area in the
// order given (drawing order). A slice's items then lie together, and the repaint that shows
// them covers their area alone; made in drawing order only, each slice would be spread over the
// page, and each repaint would draw again everything made before it. What lies off the page or
// covers nothing comes last.
class AreaBuildOrder
{
public:
    static constexpr int areasPerSide = 8;

    struct Pending
    {
        // The caller's own name for the item.
        qsizetype key;
        QRectF area;
    };
    // The item `key` showing `component`, where the component lies.
    static Pending pending(qsizetype key, const PlacedComponent &component)
    {
        return {key,
                QRectF(component.position.toQPointF(), component.size.toQSizeF()).normalized()};
    }

    // Starts over with the items still to make, in the order to make them within an area.
    void reset(QSizeF page, const std::vector<Pending> &pending);
    bool isEmpty() const { return m_left == 0; }
    // Makes the next items through `make`, area by area, until `slice` is full.
    void take(const BuildSlice &slice, const std::function<void(qsizetype key)> &make);

private:
    static constexpr size_t rest = areasPerSide * areasPerSide;

    // Each area's keys, and the rest last; `m_taken` of each have been made.
    std::array<std::vector<qsizetype>, rest + 1> m_keys;
    std::array<size_t, rest + 1> m_taken{};
    size_t m_next = 0;
    size_t m_left = 0;
};
