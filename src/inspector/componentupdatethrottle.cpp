#include "inspector/componentupdatethrottle.h"

#include "inspector/inspectorclock.h"
#include "inspector/inspectorcomponentbinding.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/documentstatemanager.h"

namespace {

// How long after a write its announcement is repeated.
constexpr std::chrono::milliseconds repeatDelay(50);

} // namespace

void postComponentUpdatedLater(InspectorClock &clock, std::chrono::milliseconds delay,
                               const std::shared_ptr<DocumentStateManager> &manager,
                               const PlacedComponent &component)
{
    if (!manager)
        return;
    // Goes with the editing state, not with the section, which may be gone by then.
    DocumentStateManager *object = manager.get();
    clock.schedule(delay, object, [object, component] {
        // The editor applies what is announced: the component as written then would take back
        // whatever was done to it since, a drag begun at once or the next write.
        PlacedComponent standing = component;
        const std::optional<PlacedComponent> selected = object->selectedComponent();
        if (selected && selected->id == component.id) {
            standing = *selected;
        } else if (const auto &document = object->currentDocument()) {
            for (const KioskScreen &screen : document->project.screens) {
                if (const qsizetype index = screen.indexOfComponent(component.id); index >= 0) {
                    standing = screen.components.at(index);
                    break;
                }
            }
        }
        NotificationCenter::defaultCenter().post(
            NotificationNames::componentUpdated, object,
            {{NotificationKeys::component, QVariant::fromValue(standing)}});
    });
}

ComponentUpdateThrottle::ComponentUpdateThrottle(std::shared_ptr<InspectorComponentBinding> binding,
                                                 std::chrono::milliseconds interval,
                                                 std::shared_ptr<InspectorClock> clock,
                                                 QObject *parent)
    : QObject(parent), m_binding(std::move(binding)), m_interval(interval),
      m_clock(clock ? std::move(clock) : InspectorClock::system()), m_lastAccepted(m_clock->now())
{}

ComponentUpdateThrottle::~ComponentUpdateThrottle()
{
    flush();
}

std::function<void(const PlacedComponent &)> ComponentUpdateThrottle::function()
{
    return [self = QPointer(this)](const PlacedComponent &component) {
        if (self)
            self->update(component);
    };
}

std::chrono::nanoseconds ComponentUpdateThrottle::elapsed() const
{
    return m_clock->now() - m_lastAccepted;
}

void ComponentUpdateThrottle::update(const PlacedComponent &component)
{
    // A patch for another component than this edit's belongs to what was shown before.
    if (m_pending && m_pending->id != component.id)
        flush();
    if (!m_pending && elapsed() >= m_interval) {
        accept(settled(component));
        return;
    }
    // Measured against what the document will hold once the waiting patch lands, which is also
    // what the controls show and build their edits on: a key brought back to its stored value is
    // a change like any other, and the last edit of each key wins.
    const ComponentPatch patch = ComponentPatch::between(m_binding->value(), component);
    if (patch.isEmpty() && !m_pending)
        return;
    if (m_pending)
        m_pending->merge(patch);
    else
        m_pending = patch;
    m_binding->hold(this, *m_pending);
    if (elapsed() >= m_interval)
        flush();
    else if (!m_flushScheduled)
        scheduleFlush(m_interval - elapsed());
}

void ComponentUpdateThrottle::scheduleFlush(std::chrono::nanoseconds after)
{
    m_flushScheduled = true;
    const quint64 generation = m_generation;
    // Rounded up, so the flush never comes before the interval has passed.
    const auto delay = std::chrono::ceil<std::chrono::milliseconds>(after);
    m_clock->schedule(delay, this, [this, generation] {
        if (generation != m_generation)
            return;
        m_flushScheduled = false;
        flush();
    });
}

void ComponentUpdateThrottle::flush()
{
    ++m_generation;
    m_flushScheduled = false;
    if (!m_pending)
        return;
    const ComponentPatch patch = *std::exchange(m_pending, std::nullopt);
    m_binding->release(this);
    const auto manager = m_binding->manager();
    if (!manager)
        return;
    const std::optional<PlacedComponent> selected = manager->selectedComponent();
    if (selected && selected->id == patch.id) {
        PlacedComponent shown = *selected;
        patch.applyTo(shown);
        accept(shown);
        return;
    }
    // Another component is selected now, or none: the patch goes into its own component in the
    // document, and the selection stays as the user left it (writing through the binding would
    // select the component again).
    // A component deleted meanwhile takes nothing.
    const auto document = manager->currentDocument();
    if (!document)
        return;
    for (const KioskScreen &screen : document->project.screens) {
        if (screen.indexOfComponent(patch.id) < 0)
            continue;
        m_lastAccepted = m_clock->now();
        manager->editComponent(screen.id, patch.id,
                               [&](PlacedComponent &placed) { patch.applyTo(placed); });
        return;
    }
}

void ComponentUpdateThrottle::accept(const PlacedComponent &component)
{
    m_lastAccepted = m_clock->now();
    const auto manager = m_binding->set(component);
    postComponentUpdatedLater(*m_clock, repeatDelay, manager, component);
}

void ComponentUpdateThrottle::updateImmediately(const PlacedComponent &component)
{
    const PlacedComponent written = settled(component);
    const auto manager = m_binding->set(written);
    postComponentUpdatedLater(*m_clock, std::chrono::milliseconds(0), manager, written);
}

PlacedComponent ComponentUpdateThrottle::settled(const PlacedComponent &edit) const
{
    const PlacedComponent shown = m_binding->value();
    if (shown.id != edit.id)
        return edit;
    PlacedComponent written = m_binding->stored();
    ComponentPatch::between(shown, edit).applyTo(written);
    return written;
}
