#pragma once

#include "platform/windowgeometry.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

// Brings a palette window back to the place and size it had, and keeps them as the user moves
// and resizes it. It watches its window from an event filter: the first show restores the frame
// once the window is mapped (only then does the window manager's frame exist), and from then on
// every move and resize is saved on the next turn of the event loop. The inspector's height is
// kept per context; a new context restores the height kept for it.
class WindowPositionObserver : public QObject
{
    Q_OBJECT

public:
    // Watches `window` (its parent) under the identifier `windowId`.
    WindowPositionObserver(QWidget *window, QString windowId);

    const QString &windowId() const { return m_windowId; }
    std::optional<WindowGeometry::InspectorContext> inspectorContext() const { return m_context; }
    // The context whose height is read on restore and written on save. Once the window has been
    // restored, another context restores the frame again.
    void setInspectorContext(const WindowGeometry::InspectorContext &context);

    // The screens as the geometry rules see them: available areas in order, and the main one
    // (the active window's, else the primary screen's).
    static WindowGeometry::Screens currentScreens();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restore();
    void queueSave();
    void save();
    WindowGeometry::Frame currentFrame() const;
    // Where windows can't be placed (Wayland), origins are neither restored nor saved.
    static bool canPlaceWindows();

    QPointer<QWidget> m_window;
    const QString m_windowId;
    std::optional<WindowGeometry::InspectorContext> m_context;
    std::optional<QString> m_appliedContext;
    bool m_restoreQueued = false;
    bool m_restored = false;
    bool m_saveQueued = false;
};
