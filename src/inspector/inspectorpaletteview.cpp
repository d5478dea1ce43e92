/*
 * Hosts one InspectorPaletteContent for whichever editing state the shared bridge reports as
 * active, replacing it on each change, and shows the no-project view while none is active. The
 * view's sizing context mirrors the content's, relayed through setSizingContext, which emits only
 * when it changes.
 */
#include "inspector/inspectorpaletteview.h"

#include "inspector/inspectorpalettecontent.h"
#include "inspector/noprojectview.h"
#include "state/activedocumentbridge.h"

#include <QVBoxLayout>

InspectorPaletteView::InspectorPaletteView(InspectorServices services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services))
{
    setMinimumSize(320, 420);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_noProject = new NoProjectView(this);
    m_layout->addWidget(m_noProject);

    auto &bridge = ActiveDocumentBridge::shared();
    connect(&bridge, &ActiveDocumentBridge::activeManagerChanged, this,
            [this] { follow(ActiveDocumentBridge::shared().activeManager()); });
    follow(bridge.activeManager());
}

InspectorPaletteView::~InspectorPaletteView() = default;

void InspectorPaletteView::follow(const std::shared_ptr<DocumentStateManager> &manager)
{
    // The same editing state again keeps the existing content, with its bound component and open
    // dialogs.
    if (m_content && manager && m_content->documentManager() == manager)
        return;
    if (m_content) {
        // Its dialogs and sheets go with it; a pending edit is written into its own window.
        m_content->hide();
        m_layout->removeWidget(m_content);
        m_content->deleteLater();
        m_content = nullptr;
    }
    // Without an active state, the sizing context falls back to noProject.
    if (!manager) {
        m_noProject->show();
        setSizingContext(InspectorSizingContext::noProject());
        return;
    }
    m_noProject->hide();
    auto *content = new InspectorPaletteContent(manager, m_services, this);
    m_content = content;
    m_layout->addWidget(content);
    connect(content, &InspectorPaletteContent::sizingContextChanged, this,
            &InspectorPaletteView::setSizingContext);
    setSizingContext(content->sizingContext());
    // A child added to an already visible view must be shown explicitly; a hidden view shows it
    // along with itself later.
    if (isVisible())
        content->show();
}

void InspectorPaletteView::setSizingContext(const InspectorSizingContext &context)
{
    // Identical contexts emit nothing, so listeners see changes only.
    if (context == m_sizingContext)
        return;
    m_sizingContext = context;
    emit sizingContextChanged(context);
}
