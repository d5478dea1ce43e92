#pragma once

#include "app/launchanimationoverlay.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QScreen;

// Shows the launch animation's overlay, one at a time. Without a compositor (X11 would paint the
// translucent window black) the overlay stays hidden, but the controller still runs its
// 1.3 seconds, so callers see the same course of events everywhere.
class LaunchAnimationController : public QObject
{
    Q_OBJECT

public:
    static LaunchAnimationController &shared();

    // Process-wide: whether the animation has been started once; it plays at most once.
    static bool hasPlayedLaunchAnimation();
    static void setHasPlayedLaunchAnimation();

    // Shows the overlay and calls `completion` once it has ended and been closed. Does nothing
    // while an overlay exists; `completion` is then never called.
    void show(std::function<void()> completion);
    // Takes the overlay off screen and forgets it; nothing without one.
    void close();

    // The overlay while the animation runs, else null. It is on screen only with a compositor.
    LaunchAnimationOverlay *panel() const { return m_panel; }

    // Whether translucent windows are composited: on "xcb" a compositor owns _NET_WM_CM_S0;
    // "wayland" always composites; any other platform (offscreen included) does not.
    static bool compositorRuns();
    // The screen the animation plays on: the active window's, else the primary one, else the
    // first visible window's; null when there is none.
    static QScreen *targetScreen();

    // Tests stand in for the compositor check; nothing restores the real one.
    static void setCompositorRunsForTesting(std::optional<bool> runs);
    static void resetHasPlayedForTesting();

private:
    QPointer<LaunchAnimationOverlay> m_panel;
};
