/*
 * Lays out a virtualised column of screen rows. Each screen owns a slot of ScreenRules::dropSlot
 * pixels, but row widgets exist only for slots inside the scroll area's viewport plus one on each
 * side. setScreens() stores each screen without its components, keeps their counts alongside, and
 * keys rows by screen id and occurrence, so repeated ids still get separate rows. Rows scrolled
 * out of view are hidden and pooled for reuse. Rows whose screen has gone are deleted, or held
 * while holdRemovedRows(true) is in force. Text drops go to the drop handler with their vertical
 * position, which accepts or refuses them.
 */
#include "dialogs/screenlistwidget.h"

#include "dialogs/palettescreenrowview.h"
#include "dialogs/screenoperations.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Horizontal inset of each row from both sides of the widget.
constexpr int sidePadding = 16;
// Space above the first row and below the last.
constexpr int endPadding = 12;

} // namespace

ScreenListWidget::ScreenListWidget(DropHandler dropHandler, RowFactory rowFactory, QWidget *parent)
    : QWidget(parent), m_dropHandler(std::move(dropHandler)), m_rowFactory(std::move(rowFactory))
{
    setAcceptDrops(true);
    // Fixed vertically: the height comes from sizeHint(), that is from the screen count, and the
    // scroll area scrolls it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

ScreenListWidget::~ScreenListWidget() = default;

void ScreenListWidget::setScrollArea(QScrollArea *area)
{
    m_scrollArea = area;
    // A viewport resize changes how many rows are visible, so eventFilter() re-runs
    // showVisibleRows() on it.
    area->viewport()->installEventFilter(this);
    // Scrolling shifts the visible range of slots.
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ScreenListWidget::showVisibleRows);
}

void ScreenListWidget::setScreens(const QList<KioskScreen> &screens,
                                  const std::optional<QUuid> &selection)
{
    // Only a change in count alters the height, so the geometry update is skipped otherwise.
    const bool resized = screens.size() != m_screens.size();
    m_screens.clear();
    m_screens.reserve(screens.size());
    m_componentCounts.clear();
    m_componentCounts.reserve(screens.size());
    for (const KioskScreen &screen : screens) {
        KioskScreen listed = screen;
        // Rows need only the count, kept in m_componentCounts at the same index.
        listed.components = {};
        m_screens.append(std::move(listed));
        m_componentCounts.append(screen.components.size());
    }
    m_selection = selection;
    m_keys.clear();
    m_keys.reserve(screens.size());
    m_indexOf.clear();
    m_indexOf.reserve(screens.size());
    QHash<QUuid, int> repeats;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QUuid &id = screens.at(i).id;
        // The occurrence counter tells repeated ids apart: ids A, B, A give keys (A,0), (B,0),
        // (A,1).
        const RowKey key{id, repeats[id]++};
        m_keys.append(key);
        m_indexOf.insert(key, i);
    }
    // A screen that has gone takes its row along; one that is still there keeps it.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (m_indexOf.contains(it.key())) {
            ++it;
        } else {
            removeRow(it.value());
            it = m_rows.erase(it);
        }
    }
    if (resized)
        updateGeometry();
    showVisibleRows();
}

std::pair<qsizetype, qsizetype> ScreenListWidget::visibleIndices() const
{
    // The range {0, -1} is empty, so the loops over it do nothing.
    if (m_screens.isEmpty())
        return {0, -1};
    qsizetype first = 0;
    qsizetype last = m_screens.size() - 1;
    if (m_scrollArea) {
        const QWidget *viewport = m_scrollArea->viewport();
        // The viewport's top in this widget's coordinates, e.g. 200 after scrolling 200 pixels
        // down.
        const int top = mapFrom(viewport, QPoint(0, 0)).y();
        const int bottom = top + viewport->height();
        // A row more at either end, so a short scroll finds its rows built.
        const auto slot = [](int y) {
            // Slot index of a y position; with y = endPadding + 3 × dropSlot it is 3, so first
            // becomes 2. The floor makes a y above the first row negative, and the max below
            // clamps it to 0.
            return qsizetype(std::floor(double(y - endPadding) / ScreenRules::dropSlot));
        };
        first = std::max<qsizetype>(first, slot(top) - 1);
        last = std::min(last, slot(bottom) + 1);
    }
    return {first, last};
}

void ScreenListWidget::showVisibleRows()
{
    const auto [first, last] = visibleIndices();
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        // Every key here is in m_indexOf, because setScreens() removes rows whose keys have gone
        // before calling this.
        const qsizetype index = m_indexOf.value(it.key());
        if (index >= first && index <= last) {
            ++it;
            continue;
        }
        // Out-of-range rows are hidden and pooled in m_spare rather than deleted.
        it.value()->hide();
        m_spare.append(it.value());
        it = m_rows.erase(it);
    }
    // Every screen sharing the first screen's id gets the flag; selection is likewise matched by
    // id, so all repeats of a selected id show as selected.
    const QUuid firstId = m_screens.isEmpty() ? QUuid() : m_screens.constFirst().id;
    for (qsizetype i = first; i <= last; ++i) {
        const KioskScreen &screen = m_screens.at(i);
        // operator[] inserts a null entry for a slot without a row, which takeRow() then fills.
        PaletteScreenRowView *&row = m_rows[m_keys.at(i)];
        if (!row)
            row = takeRow();
        // Runs for every visible row on each pass, reused ones included, so their content and
        // position follow the current list.
        row->setScreen(screen, m_componentCounts.at(i), screen.id == firstId,
                       m_selection == screen.id);
        row->setGeometry(rowGeometry(i));
        row->show();
    }
}

PaletteScreenRowView *ScreenListWidget::takeRow()
{
    if (!m_spare.isEmpty())
        return m_spare.takeLast();
    PaletteScreenRowView *row = m_rowFactory(this);
    // A new row can raise the widget's minimum width; it is never lowered.
    const int width = row->minimumSizeHint().width();
    if (width > m_rowMinimumWidth) {
        m_rowMinimumWidth = width;
        updateGeometry();
    }
    return row;
}

void ScreenListWidget::removeRow(PaletteScreenRowView *row)
{
    row->hide();
    // While held, removed rows are only hidden and queued for holdRemovedRows(false).
    if (m_holdRemoved)
        m_removedWhileHeld.append(row);
    else
        row->deleteLater();
}

void ScreenListWidget::holdRemovedRows(bool hold)
{
    m_holdRemoved = hold;
    if (hold)
        return;
    // Back in the loop that started the drag: these run once the row's event has returned.
    for (const QPointer<PaletteScreenRowView> &row : std::exchange(m_removedWhileHeld, {}))
        if (row)
            row->deleteLater();
}

QList<PaletteScreenRowView *> ScreenListWidget::rows() const
{
    // m_rows does not iterate in list order, so rows are paired with their screen index and sorted
    // by it.
    QList<std::pair<qsizetype, PaletteScreenRowView *>> built;
    built.reserve(m_rows.size());
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        built.append({m_indexOf.value(it.key()), it.value()});
    std::sort(built.begin(), built.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<PaletteScreenRowView *> result;
    result.reserve(built.size());
    for (const auto &entry : built)
        result.append(entry.second);
    return result;
}

QRect ScreenListWidget::rowGeometry(qsizetype index) const
{
    // Row i starts at endPadding + i × dropSlot, e.g. 12 + 2 × dropSlot for i = 2; the width is
    // clamped at 0 for a widget narrower than the padding.
    return {sidePadding, endPadding + int(index) * ScreenRules::dropSlot,
            std::max(width() - 2 * sidePadding, 0), ScreenRules::rowHeight};
}

QSize ScreenListWidget::sizeHint() const
{
    const qsizetype count = m_screens.size();
    // The rowGap of the last slot is left off, so the list ends endPadding below the last row.
    const int height =
        count == 0 ? 0 : 2 * endPadding + int(count) * ScreenRules::dropSlot - ScreenRules::rowGap;
    return {2 * sidePadding + m_rowMinimumWidth, height};
}

QSize ScreenListWidget::minimumSizeHint() const
{
    // Equal to the hint, so a layout cannot squeeze the column below its rows.
    return sizeHint();
}

bool ScreenListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scrollArea && watched == m_scrollArea->viewport() && event->type() == QEvent::Resize)
        showVisibleRows();
    return QWidget::eventFilter(watched, event);
}

void ScreenListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showVisibleRows();
}

void ScreenListWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Any text payload is accepted while hovering; whether it lands is decided only on drop.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void ScreenListWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void ScreenListWidget::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    // The handler gets the text and the drop's y in this widget's coordinates, and its return
    // value decides acceptance.
    if (mime->hasText() && m_dropHandler(mime->text(), event->position().y()))
        event->acceptProposedAction();
    else
        event->ignore();
}
