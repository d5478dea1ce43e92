#pragma once

#include <QList>

class QLabel;
class QWidget;

// A word-wrapping label asks for a narrow width of its own choosing. A centred block of such
// labels is made as wide as its longest line instead, plus `besides` for what stands around the
// text, at least `minimum` and at most `maximum`; it wraps only beyond that.
void fitToLongestLine(QWidget *block, const QList<QLabel *> &labels, int besides, int maximum,
                      int minimum = 0);
