#pragma once

#include "editor/canvastypes.h"
#include "state/documentbinding.h"
#include "state/documentstatemanager.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class AdvancedCanvasView;

// The editor's link to its design canvas. It hands the canvas the editing state's selected screen
// at most once an event-loop turn (and before the canvas takes input, which must meet the state
// it acts on), and turns what the canvas reports into edits of the editing state: moves and
// resizes with their undo, in-place text and text-area saves.
class EditorCanvasBridge : public QObject
{
    Q_OBJECT

public:
    // What the bridge asks of the editor around it.
    struct Host
    {
        std::function<std::optional<PlacedComponent>()> selectedComponent;
        std::function<void(const std::optional<PlacedComponent> &)> selectComponent;
        // Takes up the editing state's selection where it chose another component.
        std::function<void()> followStateSelection;
        std::function<std::optional<QUuid>()> editingComponentId;
        std::function<void(const std::optional<QUuid> &)> setEditingComponentId;
        std::function<void(const PlacedComponent &)> componentClicked;
        std::function<void(ComponentType, Point)> addComponent;
        std::function<void(const PlacedComponent &)> editTextArea;
        // Whether a screen is there to show on the canvas.
        std::function<void(bool)> showScreen;
    };

    EditorCanvasBridge(AdvancedCanvasView *canvas, std::shared_ptr<DocumentStateManager> manager,
                       const DocumentBinding &binding, Host host, QObject *parent = nullptr);

    // Asks for a refresh; however often it is asked, the canvas takes it once as the loop turns.
    void refresh();
    // Applies an asked-for refresh now.
    void applyRefresh();

    // The component `id` of the screen `screenId` as the document holds it.
    std::optional<PlacedComponent> storedComponent(const QUuid &screenId, const QUuid &id) const;
    // After an edit of the component `id`: the editor's selection, when it is that component,
    // shows it as it now stands.
    void followSelection(const QUuid &id);
    // The text-area sheet's save: only its text is taken.
    void saveTextAreaEdit(const PlacedComponent &saved);

signals:
    // The canvas has been given the editor's state.
    void refreshed();

private:
    CanvasCallbacks callbacks();
    KioskScreen canvasScreen() const;
    QUuid canvasScreenId() const;
    // The same, given the component as the selected screen now holds it.
    void followSelection(const PlacedComponent &stored);
    void changeComponent(const PlacedComponent &component,
                         const std::function<void(PlacedComponent &)> &change, bool tellInspector);
    void endGesture(std::optional<PlacedComponent> &snapshot, bool isMove);
    void changeText(const PlacedComponent &component, const QString &text);
    void setEditingComponentId(const std::optional<QUuid> &id);
    void finishEditing(const PlacedComponent &component);

    AdvancedCanvasView *m_canvas;
    std::shared_ptr<DocumentStateManager> m_manager;
    const DocumentBinding &m_binding;
    Host m_host;
    std::optional<PlacedComponent> m_dragStart;
    std::optional<PlacedComponent> m_resizeStart;
    bool m_refreshPending = false;
    // The document revision the canvas was last given.
    std::optional<quint64> m_givenRevision;
};
