#pragma once

#include "components/buildslice.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <vector>

// The order in which the items of a crowded page are made, slice by slice: area by area of a
// grid over the page, and within an area in the order given (drawing order). A slice's items
// then lie together, and the repaint that shows them covers their area alone; made in drawing
// order only, each slice would be spread over the page, and each repaint would draw again
// everything made before it. What lies in no area (off the page, or covering nothing) comes last.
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

    // Starts over with the items still to make, in the order to make them within an area.
    void reset(QSizeF page, std::vector<Pending> pending);
    bool isEmpty() const { return m_pending.empty(); }
    // Makes the next items through `make`, area by area, until `slice` is full.
    void take(const BuildSlice &slice, const std::function<void(qsizetype key)> &make);

private:
    QSizeF m_page;
    std::vector<Pending> m_pending;
    // The area whose items come next; areasPerSide² for the rest.
    int m_next = 0;
};
