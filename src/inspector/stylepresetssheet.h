#pragma once

#include "state/componentstylepreset.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class EmptyPresetsView;
class PresetRowView;
class QPushButton;
class QScrollArea;
class StylePresetManager;

// The window-modal list of the saved presets of one component kind. Apply hands the preset to
// `onPresetSelected` and closes; Delete removes it from the store and keeps the sheet open. The
// rows follow the store and the kind as they change.
class StylePresetsSheet : public QDialog
{
    Q_OBJECT

public:
    StylePresetsSheet(StylePresetManager &store, ComponentType kind,
                      std::function<void(const ComponentStylePreset &)> onPresetSelected,
                      QWidget *parent = nullptr);

    ComponentType componentType() const { return m_kind; }
    // Lists the presets of another kind.
    void setComponentType(ComponentType kind);

    QPushButton *doneButton() const { return m_done; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The rows shown, oldest preset first; empty while the empty view shows.
    QList<PresetRowView *> rows() const;
    EmptyPresetsView *emptyView() const;

private:
    void rebuild();

    QPointer<StylePresetManager> m_store;
    ComponentType m_kind;
    std::function<void(const ComponentStylePreset &)> m_onPresetSelected;
    QPushButton *m_done;
    QScrollArea *m_scroll;
};
