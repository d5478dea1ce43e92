/*
 * Keeps what the inspector shows of one component: the manager's selected component while the
 * manager lives and has a selection, else a local copy, with patches held by write-backs laid on
 * top in the order they were held. Writes go to the selection and are announced through the
 * notification center; without a manager they replace the local copy. The manager is held weakly
 * and locked at each call.
 */
#include "inspector/inspectorcomponentbinding.h"

#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/documentstatemanager.h"

InspectorComponentBinding::InspectorComponentBinding(std::weak_ptr<DocumentStateManager> manager,
                                                     const PlacedComponent &shown, QObject *parent)
    : QObject(parent), m_manager(std::move(manager)), m_shown(shown)
{
    // Selection changes are forwarded as changed() only when the manager is alive at construction.
    if (const auto pinned = m_manager.lock())
        connect(pinned.get(), &DocumentStateManager::selectedComponentChanged, this,
                &InspectorComponentBinding::changed);
}

InspectorComponentBinding::~InspectorComponentBinding() = default;

PlacedComponent InspectorComponentBinding::value() const
{
    PlacedComponent component = stored();
    // Patches for another component than the stored one are skipped, so a patch left from an
    // earlier selection does not change the new one.
    for (const auto &[holder, patch] : m_held)
        if (patch.id == component.id)
            patch.applyTo(component);
    return component;
}

PlacedComponent InspectorComponentBinding::stored() const
{
    if (const auto pinned = m_manager.lock())
        if (const auto selected = pinned->selectedComponent())
            return *selected;
    return m_shown;
}

bool InspectorComponentBinding::showsSelection() const
{
    const auto pinned = m_manager.lock();
    return pinned && pinned->selectedComponent().has_value();
}

void InspectorComponentBinding::hold(const QObject *holder, const ComponentPatch &patch)
{
    // Releasing first keeps at most one patch per holder and moves its patch to the end of the
    // order.
    release(holder);
    m_held.emplace_back(holder, patch);
}

void InspectorComponentBinding::release(const QObject *holder)
{
    // An unknown holder removes nothing.
    std::erase_if(m_held, [holder](const auto &held) { return held.first == holder; });
}

QString InspectorComponentBinding::documentFilePath() const
{
    const auto pinned = m_manager.lock();
    return pinned ? pinned->documentFilePath() : QString();
}

void InspectorComponentBinding::rebind(const PlacedComponent &shown)
{
    m_shown = shown;
    emit changed();
}

std::shared_ptr<DocumentStateManager>
InspectorComponentBinding::set(const PlacedComponent &component)
{
    auto pinned = m_manager.lock();
    // Without a manager the written value becomes the local copy, changed() is emitted here, and
    // the null return tells callers such as the throttle to post no later announcement.
    if (!pinned) {
        m_shown = component;
        emit changed();
        return nullptr;
    }
    // The selection holds the written value before anyone hears of it.
    pinned->setSelectedComponent(component);
    NotificationCenter::defaultCenter().post(
        NotificationNames::componentUpdated, pinned.get(),
        {{NotificationKeys::component, QVariant::fromValue(component)}});
    // changed() came with the selection's own signal, if the value changed at all.
    return pinned;
}
