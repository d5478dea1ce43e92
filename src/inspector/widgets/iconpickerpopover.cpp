/*
 * Shows a Qt::Popup frame with a title and search field above an icon-mode list view, which is
 * backed by a string list model and painted by IconCellDelegate. The owner supplies names through
 * setFilteredIcons and the chosen name through setSelectedIcon. Both lead to markSelected, which
 * moves the delegate's mark, and the view's current cell, to that name. fitList sizes the list to
 * the number of names, caps its height with a scroll bar, and resizes the pop-up to match. Clicks
 * and Return, which is caught by an event filter on the list, go to choose, which emits iconChosen
 * and closes.
 */
#include "inspector/widgets/iconpickerpopover.h"

#include "inspector/widgets/iconcelldelegate.h"
#include "platform/l10n.h"
#include "widgets/widgetstyle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Fixed width of the search field, centred in the header.
constexpr int fieldWidth = 250;
// Extra room added around each cell in the grid, and the gap above and below the list.
constexpr int cellSpacing = 8;
// Horizontal inset used only when counting how many columns fit in fitList.
constexpr int padding = 16;

} // namespace

IconPickerPopover::IconPickerPopover(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(popoverWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QVBoxLayout;
    header->setContentsMargins(12, 12, 12, 12);
    header->setSpacing(12);
    QLabel *title = WidgetStyle::label(L10n::tr("Choose Icon"), this);
    title->setFont(WidgetStyle::headlineFont(title->font()));
    header->addWidget(title, 0, Qt::AlignHCenter);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(L10n::tr("Search icons..."));
    m_search->setFixedWidth(fieldWidth);
    header->addWidget(m_search, 0, Qt::AlignHCenter);
    column->addLayout(header);
    column->addWidget(WidgetStyle::divider(this));

    m_model = new QStringListModel(this);
    m_delegate = new IconCellDelegate(this);
    m_list = new QListView(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setViewMode(QListView::IconMode);
    // Icon mode lets cells be dragged about unless told otherwise.
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWrapping(true);
    m_list->setUniformItemSizes(true);
    // A 68 × 58 slot for each 60 × 50 cell.
    m_list->setGridSize(IconCellDelegate::cellSize + QSize(cellSpacing, cellSpacing));
    m_list->setSpacing(0);
    // The mark follows the stored name, not a selection of the list's own.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    // The filter sees Return on the list before the view's own key handling does.
    m_list->installEventFilter(this);
    column->addSpacing(cellSpacing);
    column->addWidget(m_list, 0, Qt::AlignHCenter);
    column->addSpacing(cellSpacing);

    connect(m_search, &QLineEdit::textEdited, this, &IconPickerPopover::searchTextEdited);
    // Only `clicked`: styles that choose on a single click send `activated` for the same press,
    // which would choose twice.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        // A press reaching a pop-up already closed is no second choice.
        if (isVisible())
            choose(index.row());
    });
    // Sizes the empty list, and the pop-up with it, before any names arrive.
    fitList();
}

void IconPickerPopover::setSelectedIcon(const QString &name)
{
    // An unchanged name skips the repaint and the scroll.
    if (name == m_selectedIcon)
        return;
    m_selectedIcon = name;
    markSelected();
}

QString IconPickerPopover::searchText() const
{
    return m_search->text();
}

void IconPickerPopover::setSearchText(const QString &text)
{
    if (m_search->text() != text)
        m_search->setText(text);
}

void IconPickerPopover::setFilteredIcons(const QStringList &names)
{
    // Skips work only when the stored names match and the model still holds that many rows.
    if (names == m_icons && m_model->rowCount() == names.size())
        return;
    m_icons = names;
    m_model->setStringList(names);
    // Resetting the model drops the current index, so the mark and current cell are set again.
    markSelected();
    fitList();
}

QString IconPickerPopover::markedIcon() const
{
    // A selected name missing from the filtered list is not reported as marked.
    return m_icons.contains(m_selectedIcon) ? m_selectedIcon : QString();
}

void IconPickerPopover::markSelected()
{
    m_delegate->setMarkedName(m_selectedIcon);
    // Return chooses the marked cell until the user moves on.
    const qsizetype row = m_icons.indexOf(m_selectedIcon);
    // A name not shown leaves the view's current index unchanged.
    if (row >= 0) {
        const QModelIndex index = m_model->index(int(row), 0);
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index);
    }
    m_list->viewport()->update();
}

void IconPickerPopover::fitList()
{
    const QSize grid = m_list->gridSize();
    // (280 − 2 × 16) / 68 = 3 columns; at least one even if the grid were wider.
    const int columns = std::max(1, (popoverWidth - 2 * padding) / grid.width());
    // Rounded up, so 10 names take 4 rows; no names still reserve one row.
    const int rows = std::max(1, int((m_icons.size() + columns - 1) / columns));
    const int frame = 2 * m_list->frameWidth();
    // With frame 0, 4 rows need 232 pixels and fit; 6 rows need 348, which is over 300 and
    // scrolls.
    const bool scrolls = rows * grid.height() + frame > maximumListHeight;
    // The scroll bar is either always there or never, so the grid keeps its place centred.
    m_list->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int bar = scrolls ? m_list->verticalScrollBar()->sizeHint().width() : 0;
    // Three columns without a scroll bar give 3 × 68 + 1 = 205 pixels wide.
    m_list->setFixedSize(columns * grid.width() + bar + frame + 1,
                         std::min(rows * grid.height() + frame, maximumListHeight));
    // The pop-up follows the grid's height as the search narrows or widens it.
    layout()->activate();
    // Activating the layout first makes sizeHint reflect the list's new fixed size.
    resize(popoverWidth, sizeHint().height());
}

void IconPickerPopover::choose(int row)
{
    // Rows out of range, including −1, do nothing.
    if (row < 0 || row >= m_icons.size())
        return;
    const QString name = m_icons.at(row);
    emit iconChosen(name);
    // Listeners run before the pop-up closes.
    close();
}

bool IconPickerPopover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return with no current cell falls through to the list.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            m_list->currentIndex().isValid()) {
            choose(m_list->currentIndex().row());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// With the anchor at (1800, 100, 30 × 20), a 280 × 400 picker and a 1920 × 1080 screen: x is 1800,
// and 1800 + 280 overflows, so x becomes 1640; y is 120, and 520 fits, so it stays below.
QPoint IconPickerPopover::placement(const QRect &anchor, const QSize &size, const QRect &available)
{
    QPoint at(anchor.x(), anchor.y() + anchor.height());
    // The inspector usually stands at the screen's right edge.
    if (at.x() + size.width() > available.x() + available.width())
        at.setX(available.x() + available.width() - size.width());
    // A picker wider than the area is pinned to its left edge.
    at.setX(std::max(at.x(), available.x()));
    if (at.y() + size.height() > available.y() + available.height())
        at.setY(anchor.y() - size.height());
    at.setY(std::max(at.y(), available.y()));
    return at;
}

void IconPickerPopover::showBelow(QWidget *anchor)
{
    // Resizing first gives placement the pop-up's current size.
    adjustSize();
    const QRect anchorRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    const QScreen *screen = anchor->screen();
    move(screen ? placement(anchorRect, size(), screen->availableGeometry())
                : anchorRect.bottomLeft() + QPoint(0, 1));
    show();
    // Focus moves to the search after showing, so typing filters at once.
    m_search->setFocus();
}
