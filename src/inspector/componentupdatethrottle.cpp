#include "inspector/componentupdatethrottle.h"

#include "inspector/inspectorcomponentbinding.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/documentstatemanager.h"

#include <QPointer>

namespace {

// How long after a write its announcement is repeated.
constexpr std::chrono::milliseconds repeatDelay(50);

} // namespace

ComponentUpdateThrottle::ComponentUpdateThrottle(std::shared_ptr<InspectorComponentBinding> binding,
                                                 std::chrono::milliseconds interval,
                                                 QObject *parent)
    : QObject(parent), m_binding(std::move(binding)), m_interval(interval)
{
    m_sinceAccepted.start();
    m_waiting.setSingleShot(true);
    connect(&m_waiting, &QTimer::timeout, this, [this] {
        if (m_pending)
            accept(*std::exchange(m_pending, std::nullopt));
    });
}

ComponentUpdateThrottle::~ComponentUpdateThrottle()
{
    if (m_pending)
        accept(*std::exchange(m_pending, std::nullopt));
}

std::function<void(const PlacedComponent &)> ComponentUpdateThrottle::function()
{
    return [self = QPointer(this)](const PlacedComponent &component) {
        if (self)
            self->update(component);
    };
}

void ComponentUpdateThrottle::update(const PlacedComponent &component)
{
    const auto elapsed = std::chrono::milliseconds(m_sinceAccepted.elapsed());
    if (!m_pending && elapsed >= m_interval) {
        accept(component);
        return;
    }
    m_pending = component;
    if (!m_waiting.isActive())
        m_waiting.start(std::max(m_interval - elapsed, std::chrono::milliseconds(0)));
}

void ComponentUpdateThrottle::accept(const PlacedComponent &component)
{
    m_sinceAccepted.restart();
    const auto manager = m_binding->set(component);
    if (!manager)
        return;
    // Goes with the editing state, not with this section, which may be gone by then.
    DocumentStateManager *object = manager.get();
    QTimer::singleShot(repeatDelay, object, [object, component] {
        NotificationCenter::defaultCenter().post(
            NotificationNames::componentUpdated, object,
            {{NotificationKeys::component, QVariant::fromValue(component)}});
    });
}
