#include "editor/editorcanvasbridge.h"

#include "editor/advancedcanvasview.h"
#include "editor/canvasgeometry.h"
#include "model/componentproperties.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"

#include <utility>

EditorCanvasBridge::EditorCanvasBridge(AdvancedCanvasView *canvas,
                                       std::shared_ptr<DocumentStateManager> manager,
                                       const DocumentBinding &binding, Host host, QObject *parent)
    : QObject(parent), m_canvas(canvas), m_manager(std::move(manager)), m_binding(binding),
      m_host(std::move(host))
{
    m_canvas->setCallbacks(callbacks());
}

// One edit asks for a refresh several times over (the editing state, the selection, the
// notices): the requests are gathered into one.
void EditorCanvasBridge::refresh()
{
    if (std::exchange(m_refreshPending, true))
        return;
    QMetaObject::invokeMethod(
        this, [this] { applyRefresh(); }, Qt::QueuedConnection);
}

void EditorCanvasBridge::applyRefresh()
{
    if (!m_refreshPending)
        return;
    // An edit may select what it made (a duplicate its copy): the editor takes that up first, so
    // that the canvas shows the edit and its selection in one repaint. Asked while this refresh
    // is pending, the selection's own refresh joins it.
    if (m_host.followStateSelection)
        m_host.followStateSelection();
    m_refreshPending = false;
    const auto &document = m_manager->currentDocument();
    const auto &selectedScreen = m_manager->selectedScreen();
    std::optional<KioskScreen> screen;
    if (document && selectedScreen) {
        const qsizetype index = document->project.indexOfScreen(selectedScreen->id);
        if (index >= 0)
            screen = document->project.screens.at(index);
    }
    m_host.showScreen(screen.has_value());
    const ProjectSettings settings =
        document ? document->project.settings : m_binding.project().settings;
    // What changed since the canvas was last given the document: on the screen it shows, a few
    // components changed, added or removed leave the others to be neither compared nor looked
    // up.
    std::optional<QList<QUuid>> changedIds;
    const auto &shown = m_canvas->state().screen;
    if (screen && shown && shown->id == screen->id && m_givenRevision) {
        const auto changes = m_manager->changesSince(*m_givenRevision);
        if (!changes.whole && (changes.ids.isEmpty() || changes.screenId == screen->id))
            changedIds = changes.ids;
    }
    m_givenRevision = m_manager->documentRevision();
    if (!screen)
        m_canvas->setState(CanvasState{.projectSettings = settings});
    else
        m_canvas->setState(CanvasState{.screen = screen,
                                       .components = screen->components,
                                       .projectSettings = settings,
                                       .selectedComponent = m_host.selectedComponent(),
                                       .editingComponentId = m_host.editingComponentId()},
                           changedIds);
    emit refreshed();
}

// Move and resize reports find their screen by the screen the canvas shows.
KioskScreen EditorCanvasBridge::canvasScreen() const
{
    return m_canvas->shownScreen().value_or(KioskScreen{});
}

QUuid EditorCanvasBridge::canvasScreenId() const
{
    const auto &screen = m_canvas->state().screen;
    return screen ? screen->id : QUuid();
}

CanvasCallbacks EditorCanvasBridge::callbacks()
{
    return CanvasCallbacks{
        .onComponentSelected = [this](const PlacedComponent &c) { m_host.componentClicked(c); },
        .onComponentMoved =
            [this](const PlacedComponent &c, Point p) {
                if (CanvasGeometry::isFinite(p))
                    changeComponent(
                        c, [p](PlacedComponent &x) { x.position = p; }, true);
            },
        .onComponentResized =
            [this](const PlacedComponent &c, Size s) {
                if (CanvasGeometry::isFinite(s))
                    changeComponent(
                        c, [s](PlacedComponent &x) { x.size = s; }, false);
            },
        .onComponentDropped = [this](ComponentType type, Point p) { m_host.addComponent(type, p); },
        .onDragStart =
            [this](const PlacedComponent &c) {
                if (auto stored = storedComponent(canvasScreenId(), c.id))
                    m_dragStart = stored;
            },
        .onDragEnd = [this](const PlacedComponent &) { endGesture(m_dragStart, true); },
        .onResizeStart =
            [this](const PlacedComponent &c) {
                if (auto stored = storedComponent(canvasScreenId(), c.id))
                    m_resizeStart = stored;
            },
        .onResizeEnd = [this](const PlacedComponent &) { endGesture(m_resizeStart, false); },
        .onTextChanged = [this](const PlacedComponent &c,
                                const QString &text) { changeText(c, text); },
        .onEditingFinished = [this](const PlacedComponent &c) { finishEditing(c); },
        .onTextAreaDoubleClick = [this](const PlacedComponent &c) { m_host.editTextArea(c); },
        // A click on an empty spot clears the editing state's selection too, so no command
        // acts on a component that no longer looks selected.
        .setSelectedComponent =
            [this](const std::optional<PlacedComponent> &component) {
                m_host.selectComponent(component);
            },
        .setEditingComponentId =
            [this](const std::optional<QUuid> &id) { setEditingComponentId(id); },
        .documentManager = m_manager.get(),
    };
}

std::optional<PlacedComponent> EditorCanvasBridge::storedComponent(const QUuid &screenId,
                                                                   const QUuid &id) const
{
    const auto &document = m_manager->currentDocument();
    if (!document)
        return std::nullopt;
    const qsizetype screenIndex = document->project.indexOfScreen(screenId);
    if (screenIndex < 0)
        return std::nullopt;
    const KioskScreen &screen = document->project.screens.at(screenIndex);
    const qsizetype index = screen.indexOfComponent(id);
    return index < 0 ? std::nullopt : std::optional(screen.components.at(index));
}

void EditorCanvasBridge::followSelection(const QUuid &id)
{
    const auto selected = m_host.selectedComponent();
    if (!selected || selected->id != id)
        return;
    const auto &screen = m_manager->selectedScreen();
    if (const auto stored = screen ? storedComponent(screen->id, id) : std::nullopt)
        m_host.selectComponent(stored);
}

void EditorCanvasBridge::followSelection(const PlacedComponent &stored)
{
    const auto selected = m_host.selectedComponent();
    if (selected && selected->id == stored.id)
        m_host.selectComponent(stored);
}

void EditorCanvasBridge::changeComponent(const PlacedComponent &component,
                                         const std::function<void(PlacedComponent &)> &change,
                                         bool tellInspector)
{
    // Only the identifier: a copy of the screen held meanwhile would make the edit copy its list.
    const QUuid screenId = canvasScreenId();
    const bool edited = m_manager->editComponent(screenId, component.id, change,
                                                 DocumentStateManager::Selection::screen);
    // An edit of the selected component leaves it selected as stored (every step of a drag):
    // that spares walking a crowded list for it again.
    const auto &selected = m_manager->selectedComponent();
    const auto updated = edited && selected && selected->id == component.id
                             ? selected
                             : storedComponent(screenId, component.id);
    if (!updated)
        return;
    // The edit made the canvas's screen the selected one: what was just looked up is what the
    // selection follows. On a crowded screen each lookup walks the list.
    followSelection(*updated);
    if (tellInspector)
        NotificationCenter::defaultCenter().post(
            NotificationNames::inspectorSelectionChanged, m_manager.get(),
            {{NotificationKeys::selectedScreen, QVariant::fromValue(canvasScreen())},
             {NotificationKeys::selectedComponent, QVariant::fromValue(*updated)}});
}

void EditorCanvasBridge::endGesture(std::optional<PlacedComponent> &snapshot, bool isMove)
{
    if (const auto before = std::exchange(snapshot, std::nullopt))
        m_manager->registerGeometryUndo(canvasScreenId(), *before, isMove);
}

void EditorCanvasBridge::changeText(const PlacedComponent &component, const QString &text)
{
    const auto selectedScreen = m_manager->selectedScreen();
    if (!selectedScreen)
        return;
    const QString key =
        component.componentType == ComponentType::button ? PropertyKeys::title : PropertyKeys::text;
    m_manager->editComponent(selectedScreen->id, component.id,
                             [&](PlacedComponent &stored) { stored.properties[key] = text; });
    followSelection(component.id);
}

// The canvas is told of every change of the editing, whatever else follows: a field it still
// showed would keep the keyboard, and Delete and Undo would reach the field, not the component.
void EditorCanvasBridge::setEditingComponentId(const std::optional<QUuid> &id)
{
    m_host.setEditingComponentId(id);
    refresh();
}

void EditorCanvasBridge::finishEditing(const PlacedComponent &component)
{
    setEditingComponentId(std::nullopt);
    const auto selectedScreen = m_manager->selectedScreen();
    const auto stored =
        selectedScreen ? storedComponent(selectedScreen->id, component.id) : std::nullopt;
    if (!stored)
        return;
    m_host.selectComponent(stored);
    NotificationCenter::defaultCenter().post(NotificationNames::documentUpdated, m_manager.get());
}

void EditorCanvasBridge::saveTextAreaEdit(const PlacedComponent &saved)
{
    const auto selectedScreen = m_manager->selectedScreen();
    if (!selectedScreen)
        return;
    // Only the text the sheet edits is taken: anything else changed meanwhile stays as stored.
    m_manager->editComponent(
        selectedScreen->id, saved.id,
        [&](PlacedComponent &stored) {
            for (const QString &key : {PropertyKeys::text, PropertyKeys::richTextData}) {
                if (saved.properties.contains(key))
                    stored.properties[key] = saved.properties.value(key);
                else
                    stored.properties.remove(key);
            }
        },
        DocumentStateManager::Selection::screenAndComponent);
    followSelection(saved.id);
}
