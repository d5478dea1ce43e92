#pragma once

#include <QString>

// The names through which parts that do not call each other exchange news on
// NotificationCenter::defaultCenter(). Each constant's text is its own name.
namespace NotificationNames {

// Defined and observed by the editor window; nothing posts it.
inline const QString showScreenEditDialog = QStringLiteral("showScreenEditDialog");
// Object: the editing state; user info "component": the new PlacedComponent.
inline const QString componentAdded = QStringLiteral("componentAdded");
// Object: the editing state.
inline const QString componentDeleted = QStringLiteral("componentDeleted");
// Object: the editing state whose document changed, or none (every editor refreshes from its own).
inline const QString documentUpdated = QStringLiteral("documentUpdated");
// Object: the editing state.
inline const QString documentCleared = QStringLiteral("documentCleared");
// Object: the editing state the project settings edited.
inline const QString projectNameChanged = QStringLiteral("projectNameChanged");
inline const QString componentResizeStarted = QStringLiteral("componentResizeStarted");
inline const QString componentResizeEnded = QStringLiteral("componentResizeEnded");
// Object: the editing state of the window that posts it; user info "selectedComponent"
// (PlacedComponent, or an empty value for none) and "selectedScreen" (KioskScreen).
inline const QString inspectorSelectionChanged = QStringLiteral("inspectorSelectionChanged");
// Object: the editing state of the document the component belongs to (its identity stays the
// same for the window's life); user info "component": the updated PlacedComponent. Editors
// apply it only to their own document.
inline const QString componentUpdated = QStringLiteral("componentUpdated");
// Posted when the active document window's editing state changes.
inline const QString activeDocumentChanged = QStringLiteral("activeDocumentChanged");
// Posted by the preview; user info "componentId" (upper-case UUID text) and "action" ("play",
// "pause", "stop" or "reset"); each video view acts only on its own component.
inline const QString playerComponentPlaybackAction =
    QStringLiteral("PlayerComponentPlaybackAction");

} // namespace NotificationNames

// The keys of notification user info.
namespace NotificationKeys {

inline const QString component = QStringLiteral("component");
inline const QString selectedComponent = QStringLiteral("selectedComponent");
inline const QString selectedScreen = QStringLiteral("selectedScreen");
inline const QString componentId = QStringLiteral("componentId");
inline const QString action = QStringLiteral("action");

} // namespace NotificationKeys
