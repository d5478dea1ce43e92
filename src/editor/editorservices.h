#pragma once

#include "model/kioskproject.h"

#include <QString>

#include <functional>
#include <memory>

class DocumentStateManager;
class QDialog;
class QWidget;

// What the editor uses of the rest of the application. Sheets are window-modal dialogs opened
// with open(). The application supplies every service; tests and benchmarks leave empty what
// they do not use, and the editor then disables the control or skips the step.
struct EditorServices
{
    // Both project sheets edit the document through the window's editing state, `manager`.
    std::function<QDialog *(QWidget *parent, std::shared_ptr<DocumentStateManager> manager)>
        projectSettingsSheet;
    std::function<QDialog *(QWidget *parent, std::shared_ptr<DocumentStateManager> manager)>
        projectSetupSheet;
    // `documentPath` is the file the project was saved in, empty while untitled.
    std::function<QDialog *(QWidget *parent, const KioskProject &project,
                            const QString &documentPath)>
        deploySheet;
    // Supplied, but no control of the editor opens it.
    std::function<QDialog *(QWidget *parent, const KioskProject &project)> buildSheet;
    std::function<QDialog *(QWidget *parent)> preferencesSheet;
    std::function<QDialog *(QWidget *parent, const PlacedComponent &component,
                            std::function<void(const PlacedComponent &)> onSave)>
        textAreaEditorSheet;
    // Opens the full-screen preview on a copy of the project.
    std::function<void(const KioskProject &project)> openPreview;
    // Sets the process-wide autosave delay, in seconds; 0 turns autosaving off.
    std::function<void(double seconds)> setAutosaveDelay;

    // The palette windows, by identifier ("componentLibrary", "inspector", "screens"): open
    // shows one and brings it to the front; toggle is the toolbar's show/hide.
    std::function<void(const QString &id)> openPalette;
    std::function<void(const QString &id)> togglePalette;
};
