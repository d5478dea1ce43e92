#pragma once

#include <QStyledItemDelegate>

// Draws one cell of the icon picker's grid: the symbol above its name (two lines at most, the
// second cut short with an ellipsis), on the highlight colour for the marked name.
class IconCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr QSize cellSize{60, 50};
    static constexpr int symbolSize = 20;
    static constexpr int cornerRadius = 6;

    explicit IconCellDelegate(QObject *parent = nullptr);

    // The name drawn as marked; no cell is marked for a name not shown.
    QString markedName() const { return m_marked; }
    void setMarkedName(const QString &name) { m_marked = name; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // `name` as the cell shows it in `font` over `width`: at most two lines, broken wherever the
    // name allows (anywhere in a long one), the second ending in an ellipsis when cut.
    static QStringList captionLines(const QString &name, const QFont &font, int width);

private:
    QString m_marked;
};
