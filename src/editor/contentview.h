#pragma once

#include "editor/editorservices.h"
#include "state/documentbinding.h"
#include "state/documentstatemanager.h"

#include <QWidget>

#include <memory>
#include <optional>

class AdvancedCanvasView;
class QAction;
class QToolBar;

// The content of a document window: the editor. It owns the window's editing state, which owns
// the document; the bound document (what is saved) follows it, and what is written into the
// binding from outside (the document's own handling) is handed to the editing state. It shows
// the selected screen on the design canvas, carries the toolbar (the window adds toolBar()), and
// opens the sheets and the preview through the editor services.
class ContentView : public QWidget
{
    Q_OBJECT

public:
    ContentView(DocumentBinding &binding, EditorServices &services, QWidget *parent = nullptr);
    ~ContentView() override;

    std::shared_ptr<DocumentStateManager> documentManager() const { return m_manager; }
    DocumentBinding &binding() const { return m_binding; }
    QToolBar *toolBar() const { return m_toolBar; }
    AdvancedCanvasView *canvas() const { return m_canvas; }

    // The window's own undo manager, which the editor hands to its editing state.
    void setWindowUndoManager(std::shared_ptr<UndoManager> undoManager);
    std::shared_ptr<UndoManager> windowUndoManager() const { return m_windowUndoManager; }

    std::optional<PlacedComponent> selectedComponent() const { return m_selectedComponent; }
    // Selects `component` in the editor and in its editing state (none clears both).
    void selectComponent(const std::optional<PlacedComponent> &component);
    std::optional<QUuid> editingComponentId() const { return m_editingComponentId; }

    double canvasZoom() const { return m_canvasZoom; }
    void zoomIn();
    void zoomOut();

    // Creates a component of `type` with its top-left corner at `position` on the selected
    // screen, taking a dropped file waiting for an Image or Video.
    void addComponent(ComponentType type, Point position);
    // Deletes the selected component and tells the inspector.
    void deleteSelection();

    // The toolbar's delete button.
    QAction *deleteAction() const { return m_deleteAction; }

    // Loads the document into the editing state when the window is first shown; the window
    // calls handleDisappear() when it closes (the destructor does too, if it has not run).
    void handleAppear();
    void handleDisappear();

signals:
    void canvasZoomChanged(double zoom);
    // The canvas has been given the editor's state: at most once an event-loop turn, however
    // often an edit asks for it.
    void canvasRefreshed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Private;
    friend struct Private;
    std::unique_ptr<Private> d;

    DocumentBinding &m_binding;
    EditorServices &m_services;
    std::shared_ptr<DocumentStateManager> m_manager;
    std::shared_ptr<UndoManager> m_windowUndoManager;
    std::optional<PlacedComponent> m_selectedComponent;
    std::optional<QUuid> m_editingComponentId;
    double m_canvasZoom = 1.0;
    QToolBar *m_toolBar = nullptr;
    AdvancedCanvasView *m_canvas = nullptr;
    QAction *m_deleteAction = nullptr;
};
