#pragma once

#include <QSize>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

// The launch animation's panel: a transparent, click-through top-level window over a whole screen
// that never takes the focus. It plays the animation once and then calls `onComplete`.
class LaunchAnimationOverlay : public QWidget
{
    Q_OBJECT

public:
    // `screenSize` sizes the drawing until the window has a real size of its own.
    LaunchAnimationOverlay(QSize screenSize, std::function<void()> onComplete);

    // Starts the clock; `onComplete` follows after the animation's 1.3 seconds.
    void start();
    // Milliseconds since start().
    int elapsed() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_screenSize;
    std::function<void()> m_onComplete;
    QVariantAnimation m_clock;
};
