#include "inspector/inspectorcomponentbinding.h"

#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/activedocumentbridge.h"
#include "state/documentstatemanager.h"

InspectorComponentBinding::InspectorComponentBinding(const PlacedComponent &shown, QObject *parent)
    : QObject(parent), m_shown(shown)
{
    auto &bridge = ActiveDocumentBridge::shared();
    connect(&bridge, &ActiveDocumentBridge::activeManagerChanged, this, [this] {
        follow(ActiveDocumentBridge::shared().activeManager());
        emit changed();
    });
    follow(bridge.activeManager());
}

InspectorComponentBinding::~InspectorComponentBinding() = default;

void InspectorComponentBinding::follow(const std::shared_ptr<DocumentStateManager> &manager)
{
    disconnect(m_selection);
    if (manager)
        m_selection = connect(manager.get(), &DocumentStateManager::selectedComponentChanged, this,
                              &InspectorComponentBinding::changed);
}

PlacedComponent InspectorComponentBinding::value() const
{
    if (const auto manager = ActiveDocumentBridge::shared().activeManager())
        if (const auto selected = manager->selectedComponent())
            return *selected;
    return m_shown;
}

std::shared_ptr<DocumentStateManager>
InspectorComponentBinding::set(const PlacedComponent &component)
{
    auto manager = ActiveDocumentBridge::shared().activeManager();
    if (!manager) {
        m_shown = component;
        emit changed();
        return nullptr;
    }
    manager->setSelectedComponent(component);
    NotificationCenter::defaultCenter().post(
        NotificationNames::componentUpdated, manager.get(),
        {{NotificationKeys::component, QVariant::fromValue(component)}});
    emit changed();
    return manager;
}
