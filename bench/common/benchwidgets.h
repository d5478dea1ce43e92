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
// nested sends included: how long the window was blocked at a time.
class TimingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    static TimingApplication *instance() { return static_cast<TimingApplication *>(qApp); }

    double longestMs = 0;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth++ > 0) {
            const bool result = QApplication::notify(receiver, event);
            --m_depth;
            return result;
        }
        QElapsedTimer timer;
        timer.start();
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        longestMs = std::max(longestMs, double(timer.nsecsElapsed()) / 1e6);
        return result;
    }

private:
    int m_depth = 0;
};

} // namespace BenchWidgets
