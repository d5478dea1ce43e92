#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListView;
class QStandardItemModel;

// The icon button's pop-up: a search field above a grid of symbols. It shows the names it is
// given, in that order, and marks the selected one; filtering by the search text is its owner's
// job, as is keeping the search text between openings. Choosing a cell reports the name and
// closes the pop-up.
class IconPickerPopover : public QWidget
{
    Q_OBJECT

public:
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

signals:
    void searchTextEdited(const QString &text);
    void iconChosen(const QString &name);

private:
    void markSelected();
    void fitHeight();

    QString m_selectedIcon;
    QStringList m_icons;
    QLineEdit *m_search;
    QListView *m_list;
    QStandardItemModel *m_model;
};
