#pragma once

#include <QEvent>
#include <QObject>

// Counts the paints of the widget it filters, so that a step can be timed until its repaint
// has happened.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
