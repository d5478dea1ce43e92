#include "components/longestline.h"

#include <QLabel>

#include <algorithm>

void fitToLongestLine(QWidget *block, const QList<QLabel *> &labels, int besides, int maximum,
                      int minimum)
{
    int widest = 0;
    for (const QLabel *label : labels)
        for (const QString &line : label->text().split(u'\n'))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    // The pixel more keeps a line that exactly fits from wrapping.
    block->setFixedWidth(std::clamp(widest + 1 + besides, std::min(minimum, maximum), maximum));
}
