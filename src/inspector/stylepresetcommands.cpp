/*
 * Wires the palette's preset services to one StylePresetCommands object per palette, which opens
 * the presets sheet or the save dialog and raises the open one instead of making another. Both
 * keep the document manager only as a weak pointer, so a choice made after the manager is gone
 * does nothing. Applying lays the preset's keys over the document's stored component and writes
 * them without undo, posting inspectorSelectionChanged when that component is selected. Saving
 * copies the selected component's properties into the store under the typed name.
 */
#include "inspector/stylepresetcommands.h"

#include "inspector/stylepresetsavedialog.h"
#include "inspector/stylepresetssheet.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/documentstatemanager.h"
#include "state/stylepresetmanager.h"

#include <QWidget>

namespace {

ComponentType selectedKind(const DocumentStateManager &manager)
{
    // Title is the kind used when nothing is selected.
    const auto selected = manager.selectedComponent();
    return selected ? selected->componentType : ComponentType::title;
}

// Gives one component of one screen `properties`, registering no undo action. The inspector is
// told when the component is the selected one.
bool writeProperties(DocumentStateManager &manager, const QUuid &screenId, const QUuid &componentId,
                     const StringMap &properties)
{
    const auto document = manager.currentDocument();
    // Without a document the index is -1, so the single test below rejects a missing document,
    // screen or component alike.
    const qsizetype screenIndex = document ? document->project.indexOfScreen(screenId) : -1;
    if (screenIndex < 0 ||
        document->project.screens.at(screenIndex).indexOfComponent(componentId) < 0)
        return false;
    // Only the properties map is replaced; the component's other fields stay as they were.
    manager.editComponent(screenId, componentId,
                          [&](PlacedComponent &component) { component.properties = properties; });
    // The selection is read again after the edit, so the notification carries the component as the
    // manager reports it now.
    const auto selected = manager.selectedComponent();
    if (selected && selected->id == componentId) {
        QVariantMap info{
            {NotificationKeys::selectedComponent, QVariant::fromValue(*selected)},
        };
        // The selected screen is added only when there is one.
        if (const auto selectedScreen = manager.selectedScreen())
            info.insert(NotificationKeys::selectedScreen, QVariant::fromValue(*selectedScreen));
        NotificationCenter::defaultCenter().post(NotificationNames::inspectorSelectionChanged,
                                                 &manager, info);
    }
    return true;
}

} // namespace

void StylePresetCommands::install(InspectorServices &services, StylePresetManager *store)
{
    // The QPointer turns null if a given store is destroyed; `hasStore` then keeps the commands
    // doing nothing rather than falling back to the shared store.
    QPointer<StylePresetManager> given = store;
    auto storeFor = [given, hasStore = store != nullptr]() -> StylePresetManager * {
        // The shared store is only asked for when a command actually runs.
        return hasStore ? given.data() : &StylePresetManager::shared();
    };
    services.showStylePresets = [storeFor](QWidget *palette,
                                           const std::shared_ptr<DocumentStateManager> &manager) {
        if (StylePresetManager *presets = storeFor())
            of(palette, *presets).showPresets(manager);
    };
    services.saveStylePreset = [storeFor](QWidget *palette,
                                          const std::shared_ptr<DocumentStateManager> &manager) {
        if (StylePresetManager *presets = storeFor())
            of(palette, *presets).askForName(manager);
    };
}

StylePresetCommands &StylePresetCommands::of(QWidget *palette, StylePresetManager &store)
{
    // Only a direct child of the palette counts as its commands object.
    auto *commands =
        palette->findChild<StylePresetCommands *>(QString(), Qt::FindDirectChildrenOnly);
    // The new object is parented to the palette, which owns it; later calls find it here.
    return commands ? *commands : *new StylePresetCommands(palette, store);
}

StylePresetCommands::StylePresetCommands(QWidget *palette, StylePresetManager &store)
    : QObject(palette), m_palette(palette), m_store(&store)
{}

StylePresetsSheet *StylePresetCommands::sheet() const
{
    return m_sheet;
}

StylePresetSaveDialog *StylePresetCommands::saveDialog() const
{
    return m_saveDialog;
}

void StylePresetCommands::showPresets(const std::shared_ptr<DocumentStateManager> &manager)
{
    // The sheet deletes itself on close, which nulls the QPointer, so a closed sheet is built anew
    // next time.
    if (m_sheet) {
        m_sheet->raise();
        return;
    }
    // The store pointer is null once the store has been destroyed.
    if (!m_store || !manager)
        return;
    std::weak_ptr<DocumentStateManager> weak = manager;
    m_sheet = new StylePresetsSheet(
        *m_store, selectedKind(*manager),
        [weak](const ComponentStylePreset &preset) {
            if (const auto owner = weak.lock())
                applyPreset(*owner, preset);
        },
        m_palette);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    // The connection ends when either the sheet or the manager is destroyed, so the raw pointers
    // it captures are not used afterwards.
    connect(manager.get(), &DocumentStateManager::selectedComponentChanged, m_sheet,
            [sheet = m_sheet.data(), owner = manager.get()] {
                sheet->setComponentType(selectedKind(*owner));
            });
    m_sheet->open();
}

void StylePresetCommands::askForName(const std::shared_ptr<DocumentStateManager> &manager)
{
    if (m_saveDialog) {
        m_saveDialog->raise();
        return;
    }
    if (!manager)
        return;
    std::weak_ptr<DocumentStateManager> weak = manager;
    // The dialog opens with the name kept from earlier edits, including those from a cancelled
    // dialog.
    m_saveDialog = new StylePresetSaveDialog(m_presetName, m_palette);
    m_saveDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_saveDialog, &StylePresetSaveDialog::nameEdited, this,
            [this](const QString &name) { m_presetName = name; });
    // The dialog emits this before it accepts, so the save runs while the dialog still exists.
    connect(m_saveDialog, &StylePresetSaveDialog::saveRequested, this, [this, weak] {
        if (const auto owner = weak.lock())
            saveCurrentStyle(*owner);
    });
    m_saveDialog->open();
}

bool StylePresetCommands::applyPreset(DocumentStateManager &manager,
                                      const ComponentStylePreset &preset)
{
    const auto selected = manager.selectedComponent();
    const auto document = manager.currentDocument();
    const auto screen = manager.selectedScreen();
    if (!selected || !document || !screen)
        return false;
    const qsizetype screenIndex = document->project.indexOfScreen(screen->id);
    if (screenIndex < 0)
        return false;
    // The component must belong to the selected screen; one found elsewhere is not touched.
    const KioskScreen &stored = document->project.screens.at(screenIndex);
    const qsizetype componentIndex = stored.indexOfComponent(selected->id);
    if (componentIndex < 0)
        return false;

    // The document's component is the base: the selection is only a copy of it.
    StringMap properties = stored.components.at(componentIndex).properties;
    // Preset keys overwrite same-named keys: a stored {a: 1, b: 2} with preset {b: 3} becomes {a:
    // 1, b: 3}.
    for (auto it = preset.properties.cbegin(); it != preset.properties.cend(); ++it)
        properties.insert(it.key(), it.value());
    // writeProperties checks the screen and component again and returns false if either is gone.
    return writeProperties(manager, screen->id, selected->id, properties);
}

bool StylePresetCommands::saveCurrentStyle(const DocumentStateManager &manager)
{
    const auto selected = manager.selectedComponent();
    if (!selected || m_presetName.isEmpty() || !m_store)
        return false;
    // Properties come from the selection copy, not from the document. Each save gets a fresh id,
    // so saving one name twice gives two presets.
    m_store->addPreset(ComponentStylePreset{.id = QUuid::createUuid(),
                                            .name = m_presetName,
                                            .componentType = selected->componentType,
                                            .properties = selected->properties,
                                            .createdDate = Instant::now()});
    // The name is cleared only after a successful save.
    m_presetName.clear();
    return true;
}
