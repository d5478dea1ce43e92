/*
 * Gives the keyboard to an open editor window after a preview has closed. install() registers
 * reactivate() through setEditorReactivation. reactivate() waits a moment, picks the first visible
 * top-level widget that has a ContentView as a direct child, and activates it. If the window
 * cannot take focus yet, it is raised and tried once more.
 */
#include "app/editorreactivation.h"

#include "editor/contentview.h"
#include "preview/kioskpreviewwindow.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWindow>

void EditorReactivation::install()
{
    setEditorReactivation(&reactivate);
}

namespace {

QWidget *firstEditorWindow()
{
    // Maps each native window back to its widget, so the window list, which is kept in creation
    // order, can be walked.
    QHash<const QWindow *, QWidget *> widgets;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (const QWindow *handle = widget->windowHandle())
            widgets.insert(handle, widget);
    // The window list keeps the order in which windows were made; a closed window is never
    // brought back.
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        QWidget *widget = widgets.value(window);
        if (widget && widget->isVisible() && EditorReactivation::isEditorWindow(widget))
            return widget;
    }
    return nullptr;
}

bool canTakeKeyboard(const QWidget *window)
{
    // These conditions decide whether the window is activated at once or goes through the
    // raise-and-retry path.
    return window->isVisible() && window->isEnabled() && !window->isMinimized() &&
           !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

void giveKeyboard(QWidget *window)
{
    window->raise();
    window->activateWindow();
}

} // namespace

void EditorReactivation::reactivate()
{
    QTimer::singleShot(100, qApp, [] {
        QWidget *editor = firstEditorWindow();
        if (!editor)
            return;
        if (canTakeKeyboard(editor)) {
            giveKeyboard(editor);
            return;
        }
        editor->raise();
        // The QPointer becomes null if the window is deleted during the wait, and the retry then
        // does nothing.
        QTimer::singleShot(200, qApp, [editor = QPointer<QWidget>(editor)] {
            if (editor && canTakeKeyboard(editor))
                giveKeyboard(editor);
        });
    });
}

bool EditorReactivation::isEditorWindow(const QWidget *window)
{
    // Only direct children: the editor is the central widget of its window.
    for (const QObject *child : window->children())
        if (qobject_cast<const ContentView *>(child))
            return true;
    return false;
}
