#pragma once

#include "model/kioskscreen.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class PaletteScreenRowView;
class QScrollArea;

// The screens palette's list: a row per screen, one drop slot apart, inside the palette's scroll
// area. Only the rows in or next to the scrolled-to part are built; a row that scrolls away is
// kept for the next one that comes into view. Rows follow their screens by identifier, so an
// edit touches only the rows it concerns. Drops of text anywhere on the list go to the drop
// handler, measured from the list's top edge whatever the scroll position.
class ScreenListWidget : public QWidget
{
    Q_OBJECT

public:
    using DropHandler = std::function<bool(const QString &text, double y)>;
    // Makes a row and connects it; the list places, fills and keeps it.
    using RowFactory = std::function<PaletteScreenRowView *(QWidget *parent)>;

    ScreenListWidget(DropHandler dropHandler, RowFactory rowFactory, QWidget *parent = nullptr);
    ~ScreenListWidget() override;

    // The scroll area the list is shown in: rows are built for the part its viewport shows.
    void setScrollArea(QScrollArea *area);

    void setScreens(const QList<KioskScreen> &screens, const std::optional<QUuid> &selection);
    // Builds and places the rows for the part now in view.
    void showVisibleRows();

    // The rows built for screens, in the order shown.
    QList<PaletteScreenRowView *> rows() const;
    // Where the row of the screen at `index` stands, in the list's coordinates.
    QRect rowGeometry(qsizetype index) const;

    // While a row's drag runs its nested event loop, a row that goes is deleted only once the
    // drag has ended.
    void holdRemovedRows(bool hold);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // A screen identifier and which of its repeats this is: a damaged file may repeat one.
    using RowKey = std::pair<QUuid, int>;

    std::pair<qsizetype, qsizetype> visibleIndices() const;
    PaletteScreenRowView *takeRow();
    void removeRow(PaletteScreenRowView *row);

    DropHandler m_dropHandler;
    RowFactory m_rowFactory;
    QPointer<QScrollArea> m_scrollArea;
    // The screens without their components, and how many each holds: the palette shows no more,
    // and a crowded screen's list held here would be copied whole by the document's next edit.
    QList<KioskScreen> m_screens;
    QList<qsizetype> m_componentCounts;
    QList<RowKey> m_keys;
    QHash<RowKey, qsizetype> m_indexOf;
    std::optional<QUuid> m_selection;
    // The rows built for screens in view, by screen; the rows put by for later.
    QHash<RowKey, PaletteScreenRowView *> m_rows;
    QList<PaletteScreenRowView *> m_spare;
    int m_rowMinimumWidth = 0;
    bool m_holdRemoved = false;
    QList<QPointer<PaletteScreenRowView>> m_removedWhileHeld;
};
