#include "editor/contentview.h"

#include "editor/advancedcanvasview.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

// A first, minimal editor: the canvas and an empty toolbar.
struct ContentView::Private
{
};

ContentView::ContentView(DocumentBinding &binding, EditorServices &services, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>()), m_binding(binding), m_services(services),
      m_manager(std::make_shared<DocumentStateManager>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_canvas = new AdvancedCanvasView(this);
    layout->addWidget(m_canvas);
    m_toolBar = new QToolBar(this);
    m_deleteAction = new QAction(this);
}

ContentView::~ContentView() = default;

void ContentView::setWindowUndoManager(std::shared_ptr<UndoManager> undoManager)
{
    m_windowUndoManager = std::move(undoManager);
}

void ContentView::selectComponent(const std::optional<PlacedComponent> &component)
{
    m_selectedComponent = component;
    m_manager->setSelectedComponent(component);
}

void ContentView::zoomIn() {}
void ContentView::zoomOut() {}
void ContentView::addComponent(ComponentType, Point) {}
void ContentView::deleteSelection() {}

bool ContentView::event(QEvent *event)
{
    return QWidget::event(event);
}
