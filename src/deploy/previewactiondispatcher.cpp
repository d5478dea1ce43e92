/*
 * Turns a parsed preview action into calls on the target. The string overload parses and hands the
 * result to the variant overload, which visits the alternative and either changes the target's
 * current screen, hidden set or focus at once, or queues the effect through defer(). Component
 * actions go through applyComponent, which first requires the id among the tapped screen's
 * components. All visibility changes pass through setHidden, so setComponentHidden only ever sees
 * real changes.
 */
#include "deploy/previewactiondispatcher.h"

#include "platform/l10n.h"

#include <algorithm>

using namespace PreviewActions;

namespace {

// Gathers one call operator from each lambda, so a single object can visit every alternative of
// the variant; the deduction guide below lets the braces list the lambdas without spelling their
// types.
template<class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template<class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

void PreviewActionDispatcher::apply(QStringView action, const KioskScreen &screen)
{
    apply(parsePreviewAction(action), screen);
}

void PreviewActionDispatcher::apply(const PreviewAction &action, const KioskScreen &screen)
{
    std::visit(
        Overloaded{
            [this](const Alert &alert) {
                // Title and message are copied into the task and only the target's address is
                // captured, so the task needs neither the action nor the dispatcher to still exist
                // when it runs.
                m_target.defer([target = &m_target, title = alert.title, message = alert.message] {
                    target->showAlert(title, message);
                });
            },
            [this](const System &system) { applySystem(system.keyword); },
            [this, &screen](const Component &component) { applyComponent(component, screen); },
            [this](const Next &) {
                // Stays on the last screen: with three screens and index 2, the test 2 < 2 fails
                // and nothing changes; with no screens the bound is -1 and no index passes.
                const qint64 index = m_target.currentScreenIndex();
                if (index < m_target.screens().size() - 1)
                    m_target.setCurrentScreenIndex(index + 1);
            },
            [this](const Previous &) {
                const qint64 index = m_target.currentScreenIndex();
                // Stays on the first screen rather than wrapping round to the last.
                if (index >= 1)
                    m_target.setCurrentScreenIndex(index - 1);
            },
            [this](const ScreenIndex &screenIndex) {
                // Indexes outside the screens are dropped: with three screens, "screen_3" or
                // "screen_-1" does nothing, while "screen_2" selects the last one.
                if (screenIndex.index >= 0 && screenIndex.index < m_target.screens().size())
                    m_target.setCurrentScreenIndex(screenIndex.index);
            },
            [this](const ScreenId &screenId) {
                const QList<KioskScreen> &screens = m_target.screens();
                // The first screen with that id wins and its position becomes the index; an id
                // that matches no screen does nothing.
                const auto found =
                    std::find_if(screens.cbegin(), screens.cend(),
                                 [&](const KioskScreen &s) { return s.id == screenId.id; });
                if (found != screens.cend())
                    m_target.setCurrentScreenIndex(found - screens.cbegin());
            },
            [](const Ignored &) {},
        },
        action);
}

void PreviewActionDispatcher::applySystem(SystemKeyword keyword)
{
    // Deferred tasks capture the target's address, not the dispatcher, as the alert task does.
    PreviewActionTarget *target = &m_target;
    switch (keyword) {
    case SystemKeyword::print:
        m_target.defer([target] { target->print(); });
        break;
    case SystemKeyword::quit:
        // The preview never quits the application it runs in.
        m_target.defer([target] {
            target->showAlert(L10n::tr("Preview Mode"),
                              L10n::tr("This function only works in deploy mode"));
        });
        break;
    case SystemKeyword::volumeUp:
        // Volume changes act at once, and the returned flag is not used.
        m_target.stepVolume(volumeStep);
        break;
    case SystemKeyword::volumeDown:
        m_target.stepVolume(-volumeStep);
        break;
    case SystemKeyword::muteToggle:
        m_target.toggleMute();
        break;
    case SystemKeyword::openUrl:
        m_target.defer([target] { target->openWebPage(); });
        break;
    }
}

void PreviewActionDispatcher::applyComponent(const Component &action, const KioskScreen &screen)
{
    const QList<PlacedComponent> &components = screen.components;
    // Only the tapped screen's components count, so an id that is placed only on another screen
    // does nothing.
    const bool onScreen =
        std::any_of(components.cbegin(), components.cend(),
                    [&](const PlacedComponent &c) { return c.id == action.target; });
    if (!onScreen)
        return;

    const QUuid &id = action.target;
    switch (action.verb) {
    case ComponentVerb::play:
    case ComponentVerb::pause:
    case ComponentVerb::stop:
        m_target.postPlayback(id, playbackCommand(action.verb));
        break;
    // Reset makes the component visible again before sending its playback command.
    case ComponentVerb::reset:
        setHidden(id, false);
        m_target.postPlayback(id, playbackCommand(action.verb));
        break;
    case ComponentVerb::show:
        setHidden(id, false);
        break;
    case ComponentVerb::hide:
        setHidden(id, true);
        break;
    case ComponentVerb::toggleVisibility:
        // The new state is the opposite of membership: a hidden id is shown and a shown one is
        // hidden.
        setHidden(id, !m_target.hiddenComponentIds().contains(id));
        break;
    case ComponentVerb::focus: {
        // Focus always makes the component visible before marking it as focused.
        setHidden(id, false);
        m_target.setFocusedComponentId(id);
        // A later focus on another component outlives this reset: the ids no longer match.
        PreviewActionTarget *target = &m_target;
        m_target.deferFocusReset([target, id] {
            if (target->focusedComponentId() == id)
                target->setFocusedComponentId(std::nullopt);
        });
        break;
    }
    }
}

void PreviewActionDispatcher::setHidden(const QUuid &id, bool hidden)
{
    // Comparing first keeps the target's rule that setComponentHidden is called only on a change;
    // showing a component that is already shown does nothing.
    if (m_target.hiddenComponentIds().contains(id) != hidden)
        m_target.setComponentHidden(id, hidden);
}
