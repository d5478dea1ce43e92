#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace BenchWidgets {

// Sends `viewport` a left-button press, move (nothing held but the left button) or release at
// `pixel`, as the pointer would.
inline void sendMouse(QWidget *viewport, QPoint pixel, QEvent::Type type)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(pixel), QPointF(viewport->mapToGlobal(pixel)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// An application that notes the longest single dispatch of an event from the event loop,
// nested sends included: how long the window was blocked at a time. It also adds up how long
// the paints of `paintsOf` took, and how long the scene `upkeepOf` spent on its own queued work
// (sorting out which of its items changed and where to repaint) besides those paints.
class TimingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    static TimingApplication *instance() { return static_cast<TimingApplication *>(qApp); }

    double longestMs = 0;
    const QObject *paintsOf = nullptr;
    const QObject *upkeepOf = nullptr;
    double paintMs = 0;
    double upkeepMs = 0;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool outermost = m_depth++ == 0;
        const bool paint = receiver == paintsOf && event->type() == QEvent::Paint;
        const bool upkeep = receiver == upkeepOf && event->type() == QEvent::MetaCall;
        if (!outermost && !paint && !upkeep) {
            const bool result = QApplication::notify(receiver, event);
            --m_depth;
            return result;
        }
        const double paintedBefore = paintMs;
        QElapsedTimer timer;
        timer.start();
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (outermost)
            longestMs = std::max(longestMs, ms);
        if (paint)
            paintMs += ms;
        // The scene paints its views from within this work; those paints are counted above.
        if (upkeep)
            upkeepMs += ms - (paintMs - paintedBefore);
        return result;
    }

private:
    int m_depth = 0;
};

} // namespace BenchWidgets
