#pragma once

#include <QRectF>
#include <QSizeF>
#include <QtGlobal>

#include <unordered_map>
#include <vector>

class DraggableComponentView;

// Where the resting component views of a page lie (see RestingLayer): a grid of cells over the
// page, each listing the views whose bounds meet it. A repaint of a small area then reads the
// few views there, however many the page holds.
class RestingIndex
{
public:
    // Empties the index and spreads its cells over a page of `size`.
    void reset(QSizeF size);

    // `bounds` in scene units; the part outside the page is never drawn and is not indexed.
    // `stacking` is the view's stacking value, kept to sort what find() returns.
    void insert(DraggableComponentView *view, const QRectF &bounds, double stacking);
    void setStacking(const DraggableComponentView *view, double stacking);
    void remove(DraggableComponentView *view);
    bool contains(const DraggableComponentView *view) const { return m_slotOf.count(view) > 0; }
    // The bounds a view was indexed by; empty for a view not indexed.
    QRectF boundsOf(const DraggableComponentView *view) const;
    size_t size() const { return m_slotOf.size(); }

    struct Found
    {
        DraggableComponentView *view;
        QRectF bounds;
        double stacking;
    };
    // Each view whose indexed bounds meet `area`, once, in no particular order.
    std::vector<Found> find(const QRectF &area) const;
    // Counts the changes, so that a result of find() can be kept while nothing changed.
    quint64 generation() const { return m_generation; }

private:
    struct Span
    {
        int left = 0, top = 0, right = -1, bottom = -1;
    };
    // A view indexed, in one place however many cells list it.
    struct Slot
    {
        DraggableComponentView *view = nullptr;
        QRectF bounds;
        double stacking = 0;
    };
    // What a cell lists of a view: small, as a repaint reads thousands of them.
    struct Entry
    {
        quint32 slot;
        // The first cell the view's bounds reach, across and down.
        quint16 left;
        quint16 top;
    };

    Span cellsOf(const QRectF &area) const;
    std::vector<Entry> &cell(int column, int row)
    {
        return m_cells[size_t(row) * size_t(m_columns) + size_t(column)];
    }
    const std::vector<Entry> &cell(int column, int row) const
    {
        return m_cells[size_t(row) * size_t(m_columns) + size_t(column)];
    }

    QRectF m_page;
    double m_side = 1;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::vector<Entry>> m_cells;
    std::vector<Slot> m_slots;
    std::vector<quint32> m_freeSlots;
    std::unordered_map<const DraggableComponentView *, quint32> m_slotOf;
    quint64 m_generation = 0;
};
