#pragma once

#include "inspector/inspectorservices.h"
#include "state/componentstylepreset.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class DocumentStateManager;
class StylePresetManager;
class StylePresetSaveDialog;
class StylePresetsSheet;

// The inspector palette's two preset commands: the presets sheet, which applies a preset to the
// selected component, and the dialog that saves the selected component's style. One object per
// palette, kept as the palette's child; it holds the name typed into the save dialog.
class StylePresetCommands : public QObject
{
    Q_OBJECT

public:
    // Fills the palette's preset actions. Without a store they use the shared one, made when a
    // command is first chosen.
    static void install(InspectorServices &services, StylePresetManager *store = nullptr);

    // The commands of `palette`, made on first use.
    static StylePresetCommands &of(QWidget *palette, StylePresetManager &store);

    // Opens the sheet for the kind of the manager's selected component (Title without one); the
    // sheet follows the selection while it is open.
    void showPresets(const std::shared_ptr<DocumentStateManager> &manager);
    // Opens the dialog asking for the new preset's name.
    void askForName(const std::shared_ptr<DocumentStateManager> &manager);

    // Gives the selected component the preset's properties, keeping its other keys and all its
    // other fields; no undo action is registered. False, with nothing changed or posted, when the
    // selected component is no longer in the selected screen of the document.
    static bool applyPreset(DocumentStateManager &manager, const ComponentStylePreset &preset);
    // Saves the selected component's properties under the typed name, then clears the name.
    // Nothing without a selected component or with an empty name (spaces are a name).
    bool saveCurrentStyle(const DocumentStateManager &manager);

    QString presetName() const { return m_presetName; }
    void setPresetName(const QString &name) { m_presetName = name; }

    StylePresetsSheet *sheet() const;
    StylePresetSaveDialog *saveDialog() const;

private:
    StylePresetCommands(QWidget *palette, StylePresetManager &store);

    QWidget *m_palette;
    QPointer<StylePresetManager> m_store;
    QString m_presetName;
    QPointer<StylePresetsSheet> m_sheet;
    QPointer<StylePresetSaveDialog> m_saveDialog;
};
