/*
 * Builds the component library palette: a titled header, a hairline, and a scroll area holding one
 * card for each kind. `CardGridLayout` chooses its column count from the width through
 * `columnCount`, stretches the columns to share that width, and reports its height for a given
 * width. That height lets the resizable scroll area know how tall the grid is. `CardGrid` paints
 * the card shadows beneath the cards, because they spill into the gaps between them.
 */
#include "editor/componentlibrarypaletteview.h"

#include "editor/componentcard.h"
#include "platform/l10n.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The palette's sizes in logical pixels; the width is 202.4 in the design, rounded here.
constexpr int paletteMinimumWidth = 202;
constexpr int paletteMinimumHeight = 150;
constexpr int paletteIdealWidth = 202;
constexpr int paletteIdealHeight = 698;

constexpr int gridPadding = 12;
constexpr int gridSpacing = 12;
// Columns narrower than this make `columnCount` drop to fewer columns.
constexpr double minimumColumnWidth = 160;

} // namespace

// Lays the cards out row by row in as many columns as the width allows, stretching the columns
// to share it. Heights follow the width, so the scroll area knows how tall the grid is.
class CardGridLayout final : public QLayout
{
public:
    explicit CardGridLayout(QWidget *parent) : QLayout(parent)
    {
        // These margins and the spacing are what `arrange` subtracts from the width and between
        // rows and columns.
        setContentsMargins(gridPadding, gridPadding, gridPadding, gridPadding);
        setSpacing(gridSpacing);
    }

    ~CardGridLayout() override
    {
        // This deletes only the layout items; the cards stay children of the grid widget.
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    // `value` returns null past the end, which is how callers of `itemAt` learn the count is
    // exhausted.
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        // An index out of range gives null, which ends the destructor's loop.
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }

    // The layout grows only across; its height comes from `heightForWidth`.
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    // This measures without placing, so asking about another width leaves the cards and
    // `m_columns` alone.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }

    QSize sizeHint() const override
    {
        // The preferred width is one column as wide as the widest card, and at least the minimum
        // column width.
        int itemWidth = int(minimumColumnWidth);
        for (const QLayoutItem *item : m_items)
            itemWidth = std::max(itemWidth, item->sizeHint().width());
        const int width = horizontalMargins() + itemWidth;
        return {width, heightForWidth(width)};
    }

    QSize minimumSize() const override
    {
        int itemWidth = 0;
        for (const QLayoutItem *item : m_items)
            itemWidth = std::max(itemWidth, item->minimumSize().width());
        const QMargins margins = contentsMargins();
        // The minimum height is the margins alone; the grid's real height comes from
        // `heightForWidth`.
        return {horizontalMargins() + itemWidth, margins.top() + margins.bottom()};
    }

    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        // Here the cards are actually placed and the column count is recorded.
        arrange(rect, true);
    }

    // This is the column count of the last placement, and 1 before any.
    int columns() const { return m_columns; }

private:
    int horizontalMargins() const
    {
        const QMargins margins = contentsMargins();
        return margins.left() + margins.right();
    }

    // Places the items in `rect` when `apply`; returns the height the grid takes at its width.
    int arrange(const QRect &rect, bool apply) const
    {
        const QRect inner = rect.marginsRemoved(contentsMargins());
        const int columns = ComponentLibraryPaletteView::columnCount(inner.width());
        // For example, an inner width of 345 gives 2 columns of (345 − 12) / 2 = 166.5. The width
        // is kept at least 0.
        const double columnWidth =
            std::max(0.0, double(inner.width() - (columns - 1) * spacing()) / columns);
        // `m_columns` is mutable because the placement runs inside a const method.
        if (apply)
            m_columns = columns;

        int y = inner.y();
        // Items fill rows of `columns` each, and each row is as tall as its tallest card.
        for (qsizetype first = 0; first < m_items.size(); first += columns) {
            const qsizetype end = std::min(first + columns, m_items.size());
            int rowHeight = 0;
            for (qsizetype i = first; i < end; ++i)
                rowHeight = std::max(rowHeight, m_items[i]->sizeHint().height());
            if (apply) {
                for (qsizetype i = first; i < end; ++i) {
                    // Edges rounded on their own, so that the gaps stay even.
                    const double left = inner.x() + double(i - first) * (columnWidth + spacing());
                    // With 166.5 wide columns from 12, the first spans 12 to 179 and the second
                    // 191 to 357, keeping a 12 px gap.
                    const int x0 = int(std::lround(left));
                    const int x1 = int(std::lround(left + columnWidth));
                    m_items[i]->setGeometry(QRect(x0, y, x1 - x0, rowHeight));
                }
            }
            // Spacing is added only between rows, not after the last.
            y += rowHeight + (end < m_items.size() ? spacing() : 0);
        }
        // The height runs from the top through the last row, plus the bottom margin; with no cards
        // it is the two margins, 24.
        return y - rect.y() + contentsMargins().bottom();
    }

    QList<QLayoutItem *> m_items;
    mutable int m_columns = 1;
};

namespace {

// Holds the cards and draws their shadows, which reach beyond each card into the gaps.
class CardGrid final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Children paint after their parent, so the shadows drawn here lie beneath the cards. Hidden
    // cards cast none.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (const ComponentCard *card : findChildren<ComponentCard *>(Qt::FindDirectChildrenOnly))
            if (card->isVisible())
                ComponentCard::paintShadow(&painter, card->geometry());
    }
};

// A hairline between the header and the grid.
QWidget *makeDivider(QWidget *parent)
{
    // The divider is a fixed 1 px strip filled with the primary colour at 10 %.
    auto *divider = new QWidget(parent);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, PlatformStyle::withAlpha(PlatformStyle::primary(), 0.1));
    divider->setPalette(palette);
    return divider;
}

} // namespace

ComponentLibraryPaletteView::ComponentLibraryPaletteView(QWidget *parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    // The minimum keeps the palette wide enough for one column of cards with their padding.
    setMinimumSize(paletteMinimumWidth, paletteMinimumHeight);

    auto *header = new QWidget(this);
    header->setBackgroundRole(QPalette::Base);
    header->setAutoFillBackground(true);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(12, 8, 12, 8);
    headerLayout->setSpacing(8);
    auto *title = new QLabel(L10n::tr("Components"), header);
    // The title uses the title-2 size, the size the cards' symbols follow.
    title->setFont(paletteFont(font(), PlatformStyle::TextStyle::title2, QFont::DemiBold));
    headerLayout->addWidget(title);
    headerLayout->addStretch(1);

    // The grid starts without a parent; `setWidget` below reparents it into the scroll area.
    auto *grid = new CardGrid;
    m_grid = new CardGridLayout(grid);
    // One card is made per kind, in `allCases` order; `m_cards` keeps them in that order.
    for (const ComponentType type : allCases<ComponentType>()) {
        auto *card = new ComponentCard(type, grid);
        m_grid->addWidget(card);
        m_cards.append(card);
    }

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A resizable widget is stretched to the viewport's width, and the layout's height for that
    // width then sets how far it scrolls.
    scroll->setWidgetResizable(true);
    scroll->setWidget(grid);
    // The scroll area makes its widget fill its background; the grid's is the text background.
    grid->setBackgroundRole(QPalette::Base);
    scroll->viewport()->setBackgroundRole(QPalette::Base);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(makeDivider(this));
    layout->addWidget(scroll, 1);
}

int ComponentLibraryPaletteView::columnCount(double gridWidth)
{
    // With 12 px gaps, n columns fit when n × 160 + (n − 1) × 12 ≤ width. For example, 344 gives
    // floor(356 / 172) = 2, and 100 gives 0, which is raised to 1. An infinite or NaN width gives
    // 1, and the cap keeps the conversion to int in range.
    const double columns =
        std::floor((gridWidth + gridSpacing) / (minimumColumnWidth + gridSpacing));
    return std::isfinite(columns) ? std::max(1, int(std::min(columns, 1e6))) : 1;
}

int ComponentLibraryPaletteView::columnCount() const
{
    // This reports the column count the layout last placed with, not one computed for the current
    // width.
    return m_grid->columns();
}

QSize ComponentLibraryPaletteView::sizeHint() const
{
    // The preferred size is fixed whatever the number of cards; the scroll area takes up any
    // difference.
    return {paletteIdealWidth, paletteIdealHeight};
}
