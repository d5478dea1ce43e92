/*
 * Runs the single launch-animation overlay. It picks a screen, sizes the overlay to it, shows the
 * overlay only when a compositor is found, and starts its clock. When the overlay ends, its
 * callback closes it through the controller and then runs the caller's completion. Process-wide
 * variables record whether the animation has played and any test override of the compositor check.
 * On X11, the check asks the server through XCB whether the compositing-manager selection has an
 * owner.
 */
#include "app/launchanimationcontroller.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define STALLORA_HAS_XCB 1
#endif

#include <cstdlib>

namespace {

// Process-wide state, read and written only by the static members.
bool hasPlayed = false;
std::optional<bool> compositorOverride;

#ifdef STALLORA_HAS_XCB
bool x11CompositorRuns()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    static constexpr char name[] = "_NET_WM_CM_S0";
    // With only_if_exists set, the atom is not created; the reply carries XCB_ATOM_NONE when the
    // name is unknown to the server.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    // XCB replies are released with free(), so the atom is copied out first.
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    // A null reply counts as no owner, so no compositor.
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return owned;
}
#endif

} // namespace

LaunchAnimationController &LaunchAnimationController::shared()
{
    static LaunchAnimationController controller;
    return controller;
}

bool LaunchAnimationController::hasPlayedLaunchAnimation()
{
    return hasPlayed;
}

void LaunchAnimationController::setHasPlayedLaunchAnimation()
{
    hasPlayed = true;
}

void LaunchAnimationController::resetHasPlayedForTesting()
{
    hasPlayed = false;
}

void LaunchAnimationController::setCompositorRunsForTesting(std::optional<bool> runs)
{
    compositorOverride = runs;
}

bool LaunchAnimationController::compositorRuns()
{
    // A test override takes precedence over every platform check.
    if (compositorOverride)
        return *compositorOverride;
    const QString platform = QGuiApplication::platformName();
    if (platform == u"wayland")
        return true;
#ifdef STALLORA_HAS_XCB
    if (platform == u"xcb")
        return x11CompositorRuns();
#endif
    return false;
}

QScreen *LaunchAnimationController::targetScreen()
{
    if (const QWidget *active = QApplication::activeWindow(); active && active->screen())
        return active->screen();
    if (QScreen *primary = QGuiApplication::primaryScreen())
        return primary;
    // Reached only when there is no primary screen.
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->screen())
            return window->screen();
    }
    return nullptr;
}

void LaunchAnimationController::show(std::function<void()> completion)
{
    if (m_panel)
        return;
    QScreen *screen = targetScreen();
    // With no screen, the rectangle is empty, so the overlay gets a 0×0 size.
    const QRect frame = screen ? screen->geometry() : QRect();

    QPointer<LaunchAnimationController> controller(this);
    // The callback holds a QPointer, so it skips close() if the controller is gone but still runs
    // completion.
    auto *panel = new LaunchAnimationOverlay(frame.size(), [controller, completion] {
        if (controller)
            controller->close();
        if (completion)
            completion();
    });
    if (screen)
        panel->setScreen(screen);
    panel->setGeometry(frame);
    m_panel = panel;
    if (compositorRuns()) {
        panel->show();
        panel->raise();
        // Windows that come up in the same turn would otherwise cover it.
        QTimer::singleShot(0, panel, &QWidget::raise);
    }
    panel->start();
}

void LaunchAnimationController::close()
{
    if (!m_panel)
        return;
    LaunchAnimationOverlay *panel = m_panel;
    // Cleared before close(), so a close() or show() re-entered during it finds no overlay.
    m_panel = nullptr;
    panel->close();
    // Called from the overlay's own clock: it goes once that has returned.
    panel->deleteLater();
}
