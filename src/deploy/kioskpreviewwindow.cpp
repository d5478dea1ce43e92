/*
 * Shows a project full screen in a frameless, always-on-top window and, when a preview is
 * replaced, gives the keyboard back to the editor. KioskPreviewManager keeps one current window:
 * openPreview closes the old one before making the next, and setWindow notifies only when the
 * window changes. reactivateEditorWindow waits briefly and then looks for the earliest-made
 * top-level window that isEditorWindow accepts. It activates that window, or raises it and tries
 * again once if it cannot take focus yet.
 */
#include "deploy/kioskpreviewwindow.h"

#include "deploy/kioskpreviewview.h"
#include "editor/contentview.h"
#include "platform/l10n.h"

#include <QApplication>
#include <QHash>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

KioskPreviewWindow::KioskPreviewWindow(const KioskProject &project)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(L10n::tr("Kiosk Preview"));
    setObjectName(QStringLiteral("KioskPreviewWindow"));
    // The window deletes itself when closed. Closing it does not quit the application, even when
    // it is the last visible window.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    m_view = new KioskPreviewView(project, this, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // Menu bar and panels included. Without a screen the window stays empty.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    else
        setGeometry(QRect());
}

void KioskPreviewManager::openPreview(const KioskProject &project)
{
    if (m_window) {
        m_window->close();
        reactivateEditorWindow();
    }
    setWindow(new KioskPreviewWindow(project));
    // The window is shown only after setWindow has told listeners about it; it is raised and
    // activated so it takes the keyboard from the editor.
    if (KioskPreviewWindow *window = m_window) {
        window->showFullScreen();
        window->raise();
        window->activateWindow();
    }
}

void KioskPreviewManager::setWindow(KioskPreviewWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit windowChanged();
}

namespace {

QWidget *firstEditorWindow()
{
    // Maps each native window to its widget so the creation-ordered window list below can be
    // matched to widgets. A widget without a native handle is never found.
    QHash<const QWindow *, QWidget *> widgets;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (const QWindow *handle = widget->windowHandle())
            widgets.insert(handle, widget);
    // The window list keeps the order in which windows were made.
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        QWidget *widget = widgets.value(window);
        if (widget && isEditorWindow(widget))
            return widget;
    }
    return nullptr;
}

bool canTakeKeyboard(const QWidget *window)
{
    // A hidden, disabled, minimized or no-focus window cannot be activated, so these are the
    // windows giveKeyboard can actually reach.
    return window->isVisible() && window->isEnabled() && !window->isMinimized() &&
           !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

void giveKeyboard(QWidget *window)
{
    window->raise();
    window->activateWindow();
}

} // namespace

void reactivateEditorWindow()
{
    // Deferred by 100 ms through the event loop instead of running now. The caller's close
    // therefore has time to be handled first.
    QTimer::singleShot(100, qApp, [] {
        QWidget *editor = firstEditorWindow();
        if (!editor)
            return;
        if (canTakeKeyboard(editor)) {
            giveKeyboard(editor);
            return;
        }
        // An editor that cannot take focus yet is still raised and then checked once more 200 ms
        // later. The QPointer becomes null if the widget is deleted in between, and the retry then
        // does nothing.
        editor->raise();
        QTimer::singleShot(200, qApp, [editor = QPointer<QWidget>(editor)] {
            if (editor && canTakeKeyboard(editor))
                giveKeyboard(editor);
        });
    });
}

bool isEditorWindow(const QWidget *window)
{
    const QString title = window->windowTitle();
    // The title is matched first: any title containing one of these texts counts, whatever the
    // window shows.
    if (title.contains(u"Untitled") || title.contains(u"Stallora") || title.contains(u".kiosk"))
        return true;
    // Only direct children: the editor is the central widget of its window.
    for (const QObject *child : window->children())
        if (qobject_cast<const ContentView *>(child))
            return true;
    return false;
}
