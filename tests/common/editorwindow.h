#pragma once

#include "editor/contentview.h"
#include "editor/editorservices.h"
#include "state/activedocumentbridge.h"
#include "state/documentbinding.h"
#include "state/documentstatemanager.h"
#include "state/undomanager.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QPoint>

#include <memory>
#include <optional>

// A document window as the application puts one together, without the application: the editor
// on the window's binding, with the window's undo manager and the editor's toolbar. Fill in
// `services` first, then open(): the editor keeps the services and the binding by reference.
struct EditorWindow
{
    explicit EditorWindow(StalloraDocument document) : binding(std::move(document)) {}
    ~EditorWindow()
    {
        if (view)
            ActiveDocumentBridge::shared().clearIfActive(view->documentManager().get());
    }
    EditorWindow(const EditorWindow &) = delete;
    EditorWindow &operator=(const EditorWindow &) = delete;

    // Makes the editor and shows the window; `position`: where the window is asked to open.
    void open(std::optional<QPoint> position = std::nullopt)
    {
        view = new ContentView(binding, services);
        view->setWindowUndoManager(undo);
        window.setCentralWidget(view);
        window.addToolBar(view->toolBar());
        if (position)
            window.move(*position);
        window.show();
        QCoreApplication::processEvents();
    }

    DocumentStateManager &manager() const { return *view->documentManager(); }
    KioskProject project() const { return binding.project(); }

    DocumentBinding binding;
    EditorServices services;
    QMainWindow window;
    ContentView *view = nullptr;
    std::shared_ptr<UndoManager> undo = std::make_shared<UndoManager>();
};
