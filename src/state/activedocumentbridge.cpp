/*
 * Keeps one process-wide active editing state; setActive and clearIfActive both go through assign,
 * which swaps the pointer and then announces the change by Qt signal and by the notification
 * center.
 */
#include "state/activedocumentbridge.h"

#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/documentstatemanager.h"

#include <QCoreApplication>

ActiveDocumentBridge &ActiveDocumentBridge::shared()
{
    static ActiveDocumentBridge bridge;
    return bridge;
}

ActiveDocumentBridge::ActiveDocumentBridge()
{
    // The manager is a QObject; let it go while the application still runs, not at exit.
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { m_activeManager.reset(); });
}

void ActiveDocumentBridge::setActive(const std::shared_ptr<DocumentStateManager> &manager)
{
    if (m_activeManager == manager)
        return;
    assign(manager);
}

void ActiveDocumentBridge::clearIfActive(const DocumentStateManager *manager)
{
    // Comparing raw addresses lets a manager that is being torn down withdraw itself without
    // holding a shared pointer to itself.
    if (!m_activeManager || m_activeManager.get() != manager)
        return;
    assign(nullptr);
}

void ActiveDocumentBridge::assign(std::shared_ptr<DocumentStateManager> manager)
{
    m_activeManager = std::move(manager);
    emit activeManagerChanged();
    NotificationCenter::defaultCenter().post(NotificationNames::activeDocumentChanged);
}
