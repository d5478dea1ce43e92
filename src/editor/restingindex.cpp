/*
 * Indexes views by where their bounds lie on the page, using a grid. reset() lays out the cells.
 * insert() keeps each view once in a slot and adds a small Entry naming that slot to every cell
 * its clipped bounds reach; remove() undoes this and recycles the slot. find() walks the cells an
 * area reaches and reports each view once. Every change increments the generation. Before the
 * first reset() there are no cells, so inserted views are held but never found.
 */
#include "editor/restingindex.h"

#include <QtNumeric>

#include <algorithm>
#include <cmath>

namespace {

// Enough cells that a small repaint reads few views, few enough that a view spans few cells.
constexpr int cellsAcross = 32;
// Cells are never smaller than 32 scene units on a side, however small the page.
constexpr double smallestSide = 32;

// A view at a position that is not a number is nowhere on the page.
bool isFinite(const QRectF &rect)
{
    return qIsFinite(rect.x()) && qIsFinite(rect.y()) && qIsFinite(rect.width()) &&
           qIsFinite(rect.height());
}

} // namespace

void RestingIndex::reset(QSizeF size)
{
    // A negative size becomes zero; such a page still gets one cell, through the max(1, …) below.
    m_page = QRectF(QPointF(0, 0), size.expandedTo(QSizeF(0, 0)));
    // For a 1920×1080 page the side is 1920/32 = 60, giving 32 columns and 18 rows; there are
    // never more than 32 across, so quint16 holds an index.
    m_side = std::max(smallestSide, std::max(m_page.width(), m_page.height()) / cellsAcross);
    m_columns = std::max(1, int(std::ceil(m_page.width() / m_side)));
    m_rows = std::max(1, int(std::ceil(m_page.height() / m_side)));
    m_cells.assign(size_t(m_columns) * size_t(m_rows), {});
    m_slots.clear();
    m_freeSlots.clear();
    m_slotOf.clear();
    ++m_generation;
}

RestingIndex::Span RestingIndex::cellsOf(const QRectF &area) const
{
    // A non-finite area, or one outside the page, gives the default span (right and bottom −1), so
    // callers' loops run zero times.
    const QRectF inside = isFinite(area) ? area & m_page : QRectF();
    if (inside.isEmpty() || m_cells.empty())
        return {};
    const auto index = [&](double at, int count) {
        // The page's right edge lands one past the last cell (1920/60 = 32) and is clamped to 31.
        return std::clamp(int(std::floor(at / m_side)), 0, count - 1);
    };
    return {index(inside.left(), m_columns), index(inside.top(), m_rows),
            index(inside.right(), m_columns), index(inside.bottom(), m_rows)};
}

void RestingIndex::insert(DraggableComponentView *view, const QRectF &bounds, double stacking)
{
    // Inserting a view again replaces its earlier entry, so each view has at most one slot.
    remove(view);
    ++m_generation;
    // Only the clipped bounds are kept; a view wholly off the page gets a slot but no cells, so
    // contains() is true while find() never reports it.
    const QRectF inside = isFinite(bounds) ? bounds & m_page : QRectF();
    quint32 slot;
    if (m_freeSlots.empty()) {
        slot = quint32(m_slots.size());
        m_slots.emplace_back();
    } else {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    }
    m_slots[slot] = {view, inside, stacking};
    m_slotOf.emplace(view, slot);
    const Span span = cellsOf(inside);
    for (int row = span.top; row <= span.bottom; ++row)
        for (int column = span.left; column <= span.right; ++column)
            cell(column, row).push_back({slot, quint16(span.left), quint16(span.top)});
}

void RestingIndex::setStacking(const DraggableComponentView *view, double stacking)
{
    // An unknown view is ignored and the generation is left unchanged.
    if (const auto found = m_slotOf.find(view); found != m_slotOf.end()) {
        m_slots[found->second].stacking = stacking;
        ++m_generation;
    }
}

void RestingIndex::remove(DraggableComponentView *view)
{
    const auto found = m_slotOf.find(view);
    if (found == m_slotOf.end())
        return;
    const quint32 slot = found->second;
    // The page is unchanged since insert, so the stored bounds give the same cells that list this
    // slot.
    const Span span = cellsOf(m_slots[slot].bounds);
    m_slotOf.erase(found);
    ++m_generation;
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column) {
            std::vector<Entry> &entries = cell(column, row);
            const auto at = std::find_if(entries.begin(), entries.end(),
                                         [&](const Entry &entry) { return entry.slot == slot; });
            if (at != entries.end()) {
                *at = entries.back();
                entries.pop_back();
            }
        }
    }
    m_slots[slot] = {};
    // Freed slots are reused last-in, first-out by insert().
    m_freeSlots.push_back(slot);
}

QRectF RestingIndex::boundsOf(const DraggableComponentView *view) const
{
    const auto found = m_slotOf.find(view);
    return found == m_slotOf.end() ? QRectF() : m_slots[found->second].bounds;
}

std::vector<RestingIndex::Found> RestingIndex::find(const QRectF &area) const
{
    std::vector<Found> found;
    const Span span = cellsOf(area);
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column) {
            for (const Entry &entry : cell(column, row)) {
                // A view spanning several cells is reported from the first cell both it and the
                // area reach, and skipped in the others.
                if (std::max(int(entry.left), span.left) != column ||
                    std::max(int(entry.top), span.top) != row)
                    continue;
                const Slot &slot = m_slots[entry.slot];
                // A cell is coarser than the bounds it lists, so sharing a cell does not mean the
                // view meets the area; the bounds are tested exactly.
                if (slot.bounds.intersects(area))
                    found.push_back({slot.view, slot.bounds, slot.stacking});
            }
        }
    }
    return found;
}
