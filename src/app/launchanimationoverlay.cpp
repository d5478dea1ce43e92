/*
 * A frameless, click-through top-level widget that plays the launch animation from a
 * QVariantAnimation clock running from 0 to the animation's duration in milliseconds. Each clock
 * tick schedules a repaint. paintEvent turns the clock's current time into seconds to pick the
 * frame that LaunchAnimation draws. When the clock finishes, the stored callback runs.
 */
#include "app/launchanimationoverlay.h"

#include "app/launchanimation.h"

#include <QPainter>

LaunchAnimationOverlay::LaunchAnimationOverlay(QSize screenSize, std::function<void()> onComplete)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                           Qt::X11BypassWindowManagerHint),
      m_screenSize(screenSize), m_onComplete(std::move(onComplete))
{
    setObjectName(QStringLiteral("launchAnimation"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);

    // Value and time both run from 0 to durationMs; only the ticks are used, since painting reads
    // currentTime() itself.
    m_clock.setStartValue(0);
    m_clock.setEndValue(LaunchAnimation::durationMs);
    m_clock.setDuration(LaunchAnimation::durationMs);
    connect(&m_clock, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_clock, &QVariantAnimation::finished, this, [this] {
        if (m_onComplete)
            m_onComplete();
    });
}

void LaunchAnimationOverlay::start()
{
    // Only a clock that has never run will start. After it finishes its currentTime is no longer
    // 0, so a later call does nothing and onComplete cannot fire a second time.
    if (m_clock.state() == QAbstractAnimation::Stopped && m_clock.currentTime() == 0)
        m_clock.start();
}

int LaunchAnimationOverlay::elapsed() const
{
    return m_clock.currentTime();
}

void LaunchAnimationOverlay::paintEvent(QPaintEvent *)
{
    // Before the first layout the widget may still be one pixel wide.
    const QSizeF area = width() > 1 ? QSizeF(size()) : QSizeF(m_screenSize);
    QPainter painter(this);
    // Milliseconds become seconds for frameAt: 650 ms elapsed asks for the frame at 0.65.
    LaunchAnimation::paint(painter, QRectF(QPointF(0, 0), area),
                           LaunchAnimation::Metrics::forSize(area),
                           LaunchAnimation::frameAt(m_clock.currentTime() / 1000.0));
}
