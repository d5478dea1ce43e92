#pragma once

#include <QList>
#include <QWidget>

class CardGridLayout;
class ComponentCard;

// The component library: a header over a scrolling grid with one card per component kind, in
// declaration order. The cards are its only output, as drag sources; it keeps no state and knows
// nothing of documents or editors.
class ComponentLibraryPaletteView : public QWidget
{
    Q_OBJECT

public:
    explicit ComponentLibraryPaletteView(QWidget *parent = nullptr);

    // How many columns a grid of `gridWidth` (inside its padding) shows: as many of at least
    // 160 px as fit with 12 px between them, and never fewer than one.
    static int columnCount(double gridWidth);

    // The cards in grid order.
    QList<ComponentCard *> cards() const { return m_cards; }
    // The columns the grid shows at its current width.
    int columnCount() const;

    QSize sizeHint() const override;

private:
    QList<ComponentCard *> m_cards;
    CardGridLayout *m_grid = nullptr;
};
