#pragma once

#include <QFrame>
#include <QStringList>

class IconCellDelegate;
class QLineEdit;
class QListView;
class QStringListModel;

// The icon button's pop-up: a search field above a grid of symbols. It shows the names it is
// given, in that order, and marks the selected one; filtering by the search text is its owner's
// job, as is keeping the search text between openings. Choosing a cell (a click, or Return on
// the current cell) reports the name and closes the pop-up; a click outside it or Escape closes
// it without a choice.
class IconPickerPopover : public QFrame
{
    Q_OBJECT

public:
    static constexpr int popoverWidth = 280;
    static constexpr int maximumListHeight = 300;

    explicit IconPickerPopover(QWidget *parent = nullptr);

    QString selectedIcon() const { return m_selectedIcon; }
    void setSelectedIcon(const QString &name);
    QString searchText() const;
    // Shows `text` in the search field; reports nothing.
    void setSearchText(const QString &text);
    QStringList filteredIcons() const { return m_icons; }
    void setFilteredIcons(const QStringList &names);
    // The name of the marked cell, or empty when no cell is marked.
    QString markedIcon() const;

    QLineEdit *searchField() const { return m_search; }
    QListView *iconList() const { return m_list; }

    // What pressing the cell at `row` does.
    void choose(int row);

    // Shows the picker under `anchor`, kept on the anchor's screen, with the search focused.
    void showBelow(QWidget *anchor);
    // Where a picker of `size` goes for an anchor at `anchor` (global coordinates): below it,
    // left edges aligned, moved left and then above it as far as it takes to stay in `available`.
    static QPoint placement(const QRect &anchor, const QSize &size, const QRect &available);

signals:
    void searchTextEdited(const QString &text);
    void iconChosen(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void markSelected();
    void fitList();

    QString m_selectedIcon;
    QStringList m_icons;
    QLineEdit *m_search;
    QListView *m_list;
    QStringListModel *m_model;
    IconCellDelegate *m_delegate;
};
