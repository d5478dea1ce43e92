/*
 * Builds a Qt::Popup with a title, a search field and an icon-mode list over a standard item
 * model, and turns a click or activation into iconChosen followed by close(). Search edits are
 * only passed on through searchTextEdited; the owner answers with setFilteredIcons, which rebuilds
 * the model, marks the selected name again and refits the list's height. m_icons matches the model
 * row for row, so a row number indexes a name directly.
 */
#include "inspector/iconpickerpopover.h"

#include "components/symbolicon.h"
#include "inspector/inspectorstyle.h"
#include "platform/l10n.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int popoverWidth = 280;
constexpr int fieldWidth = 250;
constexpr int maximumListHeight = 300;
constexpr int cellSpacing = 8;
const QSize cellSize(60, 50);
constexpr int symbolSize = 20;

} // namespace

IconPickerPopover::IconPickerPopover(QWidget *parent) : QWidget(parent, Qt::Popup)
{
    setFixedWidth(popoverWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QVBoxLayout;
    header->setContentsMargins(12, 12, 12, 12);
    header->setSpacing(12);
    QLabel *title = InspectorStyle::label(L10n::tr("Choose Icon"), this);
    title->setFont(InspectorStyle::headlineFont(title->font()));
    header->addWidget(title, 0, Qt::AlignHCenter);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(L10n::tr("Search icons..."));
    m_search->setFixedWidth(fieldWidth);
    m_search->setClearButtonEnabled(false);
    header->addWidget(m_search, 0, Qt::AlignHCenter);
    column->addLayout(header);
    column->addWidget(InspectorStyle::divider(this));

    m_model = new QStandardItemModel(this);
    m_list = new QListView(this);
    m_list->setModel(m_model);
    m_list->setViewMode(QListView::IconMode);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWrapping(true);
    m_list->setWordWrap(true);
    m_list->setUniformItemSizes(true);
    m_list->setIconSize(QSize(symbolSize, symbolSize));
    // Each grid cell is the 60 by 50 cell plus 8 pixels of spacing, 68 by 58, which fitHeight uses
    // to count columns and rows.
    m_list->setGridSize(cellSize + QSize(cellSpacing, cellSpacing));
    m_list->setSpacing(0);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_list);

    connect(m_search, &QLineEdit::textEdited, this, &IconPickerPopover::searchTextEdited);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        // A click on the marked cell of a pop-up already closed by a first signal is not a
        // second choice.
        if (isVisible())
            choose(index.row());
    });
    // One press can both click and activate; the visibility check lets only the first one choose,
    // since choosing closes the pop-up.
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &index) {
        if (isVisible())
            choose(index.row());
    });
    // With no icons yet, the list gets one grid row's height, the lower bound of fitHeight's
    // clamp.
    fitHeight();
}

void IconPickerPopover::setSelectedIcon(const QString &name)
{
    // An unchanged name leaves the current marking alone.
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
    // setText does not emit textEdited, so this never reaches searchTextEdited.
    if (m_search->text() != text)
        m_search->setText(text);
}

void IconPickerPopover::setFilteredIcons(const QStringList &names)
{
    // Rebuilds only when the names differ or the model's rows no longer match them.
    if (names == m_icons && m_model->rowCount() == names.size())
        return;
    m_icons = names;
    // Clearing the model drops its selection too, so markSelected runs again once the rows are
    // back.
    m_model->clear();
    const QColor normal = palette().color(QPalette::Text);
    for (const QString &name : names) {
        QIcon icon = symbolIcon(name, normal, symbolSize);
        // A white rendering at pixel ratios 1 and 2 becomes the icon's Selected mode, so the
        // marked cell draws its symbol in white; a name whose white icon is null keeps only the
        // normal one.
        const QIcon marked = symbolIcon(name, Qt::white, symbolSize);
        if (!marked.isNull())
            for (const qreal scale : {1.0, 2.0})
                icon.addPixmap(marked.pixmap(QSize(symbolSize, symbolSize), scale),
                               QIcon::Selected);
        auto *item = new QStandardItem(icon, name);
        item->setEditable(false);
        item->setToolTip(name);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        item->setSizeHint(cellSize);
        m_model->appendRow(item);
    }
    markSelected();
    fitHeight();
}

QString IconPickerPopover::markedIcon() const
{
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    // value() yields an empty string for a row outside m_icons.
    return selected.isEmpty() ? QString() : m_icons.value(selected.first().row());
}

void IconPickerPopover::markSelected()
{
    QItemSelectionModel *selection = m_list->selectionModel();
    // A selected name absent from the filtered list clears the marking rather than leaving another
    // row marked.
    const qsizetype row = m_icons.indexOf(m_selectedIcon);
    if (row < 0) {
        selection->clear();
        return;
    }
    const QModelIndex index = m_model->index(int(row), 0);
    selection->select(index, QItemSelectionModel::ClearAndSelect);
    // Making the row current with NoUpdate moves the current index there without altering the
    // selection just made.
    selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void IconPickerPopover::fitHeight()
{
    const QSize grid = m_list->gridSize();
    // Example: 280 minus 16 leaves 264 pixels, and 264 / 68 gives 3 columns; 10 icons need 4 rows,
    // 4 × 58 + 16 = 248 pixels. From 13 icons on (5 rows, 306 pixels) the height stops at 300 and
    // the list scrolls.
    const int usable = popoverWidth - 2 * cellSpacing;
    const int columns = std::max(1, usable / grid.width());
    const int rows = int((m_icons.size() + columns - 1) / columns);
    m_list->setFixedHeight(
        std::clamp(rows * grid.height() + 2 * cellSpacing, grid.height(), maximumListHeight));
}

void IconPickerPopover::choose(int row)
{
    // Out-of-range rows, including the -1 of an invalid index, choose nothing.
    if (row < 0 || row >= m_icons.size())
        return;
    const QString name = m_icons.at(row);
    // The name is copied before emitting, so a handler that replaces the icon list leaves the
    // emitted name intact; the pop-up closes after the handlers have run.
    emit iconChosen(name);
    close();
}
