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

// Only direct children: the editor is the central widget of its window.
bool holdsEditor(const QWidget *window)
{
    for (const QObject *child : window->children())
        if (qobject_cast<const ContentView *>(child))
            return true;
    return false;
}

QWidget *firstEditorWindow()
{
    QHash<const QWindow *, QWidget *> widgets;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (const QWindow *handle = widget->windowHandle())
            widgets.insert(handle, widget);
    // The window list keeps the order in which windows were made. A window holding the editor
    // comes before one only titled like an editor's ("About Stallora" names the application too),
    // and a closed window is never brought back.
    QWidget *titled = nullptr;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        QWidget *widget = widgets.value(window);
        if (!widget || !widget->isVisible())
            continue;
        if (holdsEditor(widget))
            return widget;
        if (!titled && EditorReactivation::isEditorWindow(widget))
            titled = widget;
    }
    return titled;
}

bool canTakeKeyboard(const QWidget *window)
{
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
        QTimer::singleShot(200, qApp, [editor = QPointer<QWidget>(editor)] {
            if (editor && canTakeKeyboard(editor))
                giveKeyboard(editor);
        });
    });
}

bool EditorReactivation::isEditorWindow(const QWidget *window)
{
    const QString title = window->windowTitle();
    return title.contains(u"Untitled") || title.contains(u"Stallora") ||
           title.contains(u".kiosk") || holdsEditor(window);
}
