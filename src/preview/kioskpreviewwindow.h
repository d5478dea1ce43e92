#pragma once

#include "model/kioskproject.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class KioskPreviewView;

// A borderless window above all others that covers the primary screen and shows a preview of a
// copy of a project. It is built hidden; closing it destroys it, with every player and live view
// inside, and never quits the application. A closed preview is never shown again: each opening
// makes a new window.
//
// It does not bypass the window manager: a window that does cannot take the keyboard.
class KioskPreviewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit KioskPreviewWindow(const KioskProject &project);

    KioskPreviewView *previewView() const { return m_view; }

private:
    KioskPreviewView *m_view;
};

// Opens previews. One manager asked twice closes its first preview before showing the second;
// previews opened by different managers stay open side by side. Closing a preview tells the
// manager nothing: its window() simply becomes null once the window is gone.
class KioskPreviewManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(KioskPreviewWindow *window READ window NOTIFY windowChanged)

public:
    using QObject::QObject;

    KioskPreviewWindow *window() const { return m_window; }

    // Builds a preview of `project` full screen over the primary screen and gives it the
    // keyboard.
    void openPreview(const KioskProject &project);

signals:
    void windowChanged();

private:
    void setWindow(KioskPreviewWindow *window);

    QPointer<KioskPreviewWindow> m_window;
};

// What gives the keyboard back to an editor window once a preview has closed. The application
// installs it; the preview knows nothing of the editor. Without one, nothing is reactivated.
void setEditorReactivation(std::function<void()> reactivate);

// Runs the installed reactivation, if any. Returns at once.
void reactivateEditorWindow();
