/*
 * Restores a window's saved frame and saves the frame again as it changes. The rules come from
 * WindowGeometry, and the values are stored in UserDefaults under the window's identifier. The
 * event filter queues one restore on the first show unless restoreBeforeShow already ran. After
 * the restore it merges moves and resizes into one save per turn of the event loop. currentFrame
 * splits Qt's frame and client rectangles into an origin, a client size and margins.
 */
#include "app/windowpositionobserver.h"

#include "platform/userdefaults.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>

WindowPositionObserver::WindowPositionObserver(QWidget *window, QString windowId)
    : QObject(window), m_window(window), m_windowId(std::move(windowId))
{
    window->installEventFilter(this);
}

void WindowPositionObserver::setInspectorContext(const WindowGeometry::InspectorContext &context)
{
    m_context = context;
    // Before the first restore the context is only stored for restore to read. After it, a
    // different context name restores the frame again.
    if (m_restored && m_appliedContext != context.name)
        restore();
}

WindowGeometry::Screens WindowPositionObserver::currentScreens()
{
    WindowGeometry::Screens screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.available.append(screen->availableGeometry());
    const QWidget *active = QApplication::activeWindow();
    const QScreen *main = active ? active->screen() : nullptr;
    // The primary screen is used when there is no active window or that window has no screen. If
    // neither exists, main stays at its default.
    if (!main)
        main = QGuiApplication::primaryScreen();
    if (main)
        screens.main = main->availableGeometry();
    return screens;
}

bool WindowPositionObserver::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // The queued flag stops several Show events in one turn of the event loop from scheduling
        // several restores.
        if (!m_restored && !m_restoreQueued) {
            m_restoreQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_restoreQueued = false;
                if (!m_restored)
                    restore();
            });
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // Moves and resizes before the restore are not saved, so the window's initial size never
        // overwrites the stored frame.
        if (m_restored)
            queueSave();
        break;
    default:
        break;
    }
    return false;
}

void WindowPositionObserver::restoreBeforeShow()
{
    if (!m_restored)
        restore();
}

void WindowPositionObserver::restore()
{
    // The QPointer is null once the window has been destroyed.
    if (!m_window)
        return;
    const WindowGeometry::Restored restored =
        WindowGeometry::restore(m_windowId, currentFrame(), currentScreens(),
                                UserDefaults::standard(), m_context, canPlaceWindows());
    if (restored.minimum)
        m_window->setMinimumSize(*restored.minimum);
    if (canPlaceWindows()) {
        // A shown window may not know its frame yet: the window manager is asked to put the
        // frame's corner there, rather than the client area offset by margins Qt doesn't have.
        m_window->move(restored.frame.origin);
    }
    m_window->resize(restored.frame.size);
    m_restored = true;
    // The applied context name is recorded so that setInspectorContext can tell when the context
    // has changed.
    m_appliedContext = m_context ? std::optional<QString>(m_context->name) : std::nullopt;
}

void WindowPositionObserver::queueSave()
{
    if (m_saveQueued)
        return;
    m_saveQueued = true;
    // The context is read when the save runs, so a save that follows a context change keeps the
    // height under the new context.
    QTimer::singleShot(0, this, [this] {
        m_saveQueued = false;
        save();
    });
}

void WindowPositionObserver::save()
{
    if (!m_window)
        return;
    WindowGeometry::save(UserDefaults::standard(), m_windowId, currentFrame(),
                         m_context ? std::optional<QString>(m_context->name) : std::nullopt,
                         canPlaceWindows());
}

WindowGeometry::Frame WindowPositionObserver::currentFrame() const
{
    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    // The margins are the client area's offsets inside the frame. A frame at (100, 50) with its
    // client area at (105, 80) gives a left margin of 5 and a top margin of 30.
    return {frame.topLeft(), client.size(),
            QMargins(client.left() - frame.left(), client.top() - frame.top(),
                     frame.right() - client.right(), frame.bottom() - client.bottom())};
}

bool WindowPositionObserver::canPlaceWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
