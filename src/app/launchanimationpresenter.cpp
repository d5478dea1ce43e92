/*
 * Feeds a window's Show events and the delegate's readiness signal into one start path, which
 * plays the launch animation at most once per process. The check is repeated in a zero-delay
 * timer, so several requests in the same event-loop turn settle on whichever runs first. The
 * controller's shared flag is the real guard; m_isPlaying only stops repeat requests from this
 * presenter.
 */
#include "app/launchanimationpresenter.h"

#include "app/appdelegate.h"
#include "app/launchanimationcontroller.h"

#include <QEvent>
#include <QTimer>

LaunchAnimationPresenter::LaunchAnimationPresenter(QWidget *window, const AppDelegate &delegate)
    : QObject(window), m_delegate(&delegate)
{
    window->installEventFilter(this);
    connect(&delegate, &AppDelegate::isAppReadyChanged, this,
            &LaunchAnimationPresenter::playLaunchAnimationIfNeeded);
}

bool LaunchAnimationPresenter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Show)
        playLaunchAnimationIfNeeded();
    return QObject::eventFilter(watched, event);
}

void LaunchAnimationPresenter::playLaunchAnimationIfNeeded()
{
    if (!m_delegate || !m_delegate->isAppReady() ||
        LaunchAnimationController::hasPlayedLaunchAnimation() || m_isPlaying)
        return;
    m_isPlaying = true;
    // Another start in this turn (the delegate's, or a second window's) may still win.
    QTimer::singleShot(0, this, [this] {
        if (LaunchAnimationController::hasPlayedLaunchAnimation()) {
            m_isPlaying = false;
            return;
        }
        LaunchAnimationController::setHasPlayedLaunchAnimation();
        // The controller may call back after this presenter's window is gone; the QPointer turns
        // that case into a no-op.
        QPointer<LaunchAnimationPresenter> self(this);
        LaunchAnimationController::shared().show([self] {
            if (self)
                self->m_isPlaying = false;
        });
    });
}
