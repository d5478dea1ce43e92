/*
 * Holds the palette for whichever editing state the shared bridge reports as active. It swaps in a
 * new palette on each change and shows a no-project placeholder when no state is active.
 */
#include "dialogs/screenspaletteview.h"

#include "dialogs/screenspalettecontent.h"
#include "dialogs/screensplaceholder.h"
#include "platform/l10n.h"
#include "state/activedocumentbridge.h"

#include <QVBoxLayout>

ScreensPaletteView::ScreensPaletteView(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(280, 400);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_noProject = new ScreensPlaceholder(
        L10n::tr("No Kiosk Project Open"),
        L10n::tr("You can see the list of screens here once you open a Kiosk Project"), this);
    m_layout->addWidget(m_noProject);

    auto &bridge = ActiveDocumentBridge::shared();
    connect(&bridge, &ActiveDocumentBridge::activeManagerChanged, this,
            [this] { follow(ActiveDocumentBridge::shared().activeManager()); });
    follow(bridge.activeManager());
}

ScreensPaletteView::~ScreensPaletteView() = default;

void ScreensPaletteView::follow(const std::shared_ptr<DocumentStateManager> &manager)
{
    // A repeat of the same manager keeps the current palette. Otherwise the old palette leaves the
    // layout and is discarded, which may put off its deletion until a running drag ends.
    if (m_content && manager && m_content->documentManager() == manager)
        return;
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->discard();
        m_content = nullptr;
    }
    if (!manager) {
        m_noProject->show();
        return;
    }
    m_noProject->hide();
    auto *content = new ScreensPaletteContent(manager, this);
    m_content = content;
    m_layout->addWidget(content);
    // A child added to a widget that is already visible stays hidden until it is shown, so it is
    // shown here explicitly.
    if (isVisible())
        content->show();
}
