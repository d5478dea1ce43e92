#pragma once

#include "platform/windowgeometry.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

// Brings a palette window back to the place and size it had, and keeps them as the user moves
// and resizes it. It watches its window from an event filter: the frame is restored once, before
// the window is first shown when its owner asks for that, else on the event loop's turn after the
// first show; from then on every move and resize is saved on the next turn of the event loop. The
// inspector's height is kept per context; a new context restores the height kept for it.
class WindowPositionObserver : public QObject
{
    Q_OBJECT

public:
    // Watches `window` (its parent) under the identifier `windowId`.
    WindowPositionObserver(QWidget *window, QString windowId);

    const QString &windowId() const { return m_windowId; }

    // Restores the frame now, while the window has never been shown. On X11 a window moved
    // before it is mapped is placed by its frame's corner; moved after, by its client area, with
    // margins Qt learns only later, so a restore after the show would shift the window by its
    // frame on every launch.
    void restoreBeforeShow();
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
