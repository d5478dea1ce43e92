#pragma once

#include "model/kioskscreen.h"
#include "model/projectsettings.h"

#include <functional>
#include <optional>

// What the editor tells the design canvas: the screen shown (none: the placeholder, and drops
// are ignored), its components as the editor currently holds them, the project's settings, and
// the two selections the canvas also writes back.
struct CanvasState
{
    std::optional<KioskScreen> screen;
    QList<PlacedComponent> components;
    ProjectSettings projectSettings;
    std::optional<PlacedComponent> selectedComponent;
    std::optional<QUuid> editingComponentId;
};

// The reports of the canvas, called synchronously on the main thread from the gesture or drop
// that caused them. A report carries the component as the canvas last laid it out, that is as it
// was before the change it reports. Empty functions are allowed.
struct CanvasCallbacks
{
    std::function<void(const PlacedComponent &)> onComponentSelected;
    std::function<void(const PlacedComponent &, Point)> onComponentMoved;
    std::function<void(const PlacedComponent &, Size)> onComponentResized;
    // A dropped kind and the top-left corner of the new component.
    std::function<void(ComponentType, Point)> onComponentDropped;
    std::function<void(const PlacedComponent &)> onDragStart;
    std::function<void(const PlacedComponent &)> onDragEnd;
    std::function<void(const PlacedComponent &)> onResizeStart;
    std::function<void(const PlacedComponent &)> onResizeEnd;
    std::function<void(const PlacedComponent &, const QString &)> onTextChanged;
    std::function<void(const PlacedComponent &)> onEditingFinished;
    std::function<void(const PlacedComponent &)> onTextAreaDoubleClick;
    // Writes of the two-way selections: a click on an empty spot clears the selection and ends
    // in-place editing; a double click starts in-place editing.
    std::function<void(const std::optional<PlacedComponent> &)> setSelectedComponent;
    std::function<void(const std::optional<QUuid> &)> setEditingComponentId;
    // The window's editing state, the sender of what the canvas tells the inspector: the
    // inspector listens only to the window it shows.
    const QObject *documentManager = nullptr;
};
