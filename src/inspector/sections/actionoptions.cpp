/*
 * Supplies the option lists that the action editors share, plus small helpers that read and write
 * component properties. Screen and component targets are valued with idText, so stored targets
 * compare equal to option values. Each action list starts with "No Action", valued with an empty
 * string. ScreenTargets caches the screen options and rebuilds them only when the screens' (id,
 * name) pairs change.
 */
#include "inspector/sections/actionoptions.h"

#include "inspector/inspectorcomponentbinding.h"
#include "model/componentproperties.h"
#include "platform/l10n.h"
#include "state/documentstatemanager.h"

namespace ActionOptions {

QString idText(const QUuid &id)
{
    // QUuid::toString produces lower-case hex digits, and the upper-casing makes the stored form
    // upper-case.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QList<PickerOption> screenTargetOptions(const DocumentStateManager *manager)
{
    QList<PickerOption> options{{L10n::tr("No Action"), QString()}};
    if (!manager)
        return options;
    const auto document = manager->currentDocument();
    if (!document)
        return options;
    for (const KioskScreen &screen : document->project.screens)
        options.append({screen.name, idText(screen.id)});
    return options;
}

const QList<PickerOption> &ScreenTargets::options(const DocumentStateManager *manager)
{
    // A cheap snapshot of (id, name) pairs in stored order is taken on every call. It is the key
    // that decides whether the full list is built again.
    QList<std::pair<QUuid, QString>> screens;
    if (manager) {
        if (const auto document = manager->currentDocument()) {
            screens.reserve(document->project.screens.size());
            for (const KioskScreen &screen : document->project.screens)
                screens.append({screen.id, screen.name});
        }
    }
    // The first call always builds. Later calls rebuild only when the pairs differ, as after a
    // rename or a reorder. With no manager or document the snapshot is empty, which gives the lone
    // "No Action" list.
    if (!m_built || screens != m_screens) {
        m_built = true;
        m_screens = std::move(screens);
        m_options = screenTargetOptions(manager);
    }
    // The reference stays valid until a later call rebuilds m_options.
    return m_options;
}

QList<PickerOption> systemActionOptions()
{
    return {{L10n::tr("No Action"), QString()},
            {L10n::tr("Print"), QStringLiteral("print")},
            {L10n::tr("Quit Application"), QStringLiteral("quit")},
            {L10n::tr("Volume Up"), QStringLiteral("volume_up")},
            {L10n::tr("Volume Down"), QStringLiteral("volume_down")},
            {L10n::tr("Mute/Unmute"), QStringLiteral("mute_toggle")}};
}

QList<PickerOption> componentActionOptions()
{
    return {{L10n::tr("No Action"), QString()},
            {L10n::tr("Play Video"), QStringLiteral("play_video")},
            {L10n::tr("Pause Video"), QStringLiteral("pause_video")},
            {L10n::tr("Stop Video"), QStringLiteral("stop_video")},
            {L10n::tr("Show/Hide Component"), QStringLiteral("toggle_visibility")}};
}

QList<PlacedComponent> otherComponents(const DocumentStateManager *manager, const QUuid &excluded)
{
    QList<PlacedComponent> result;
    if (!manager)
        return result;
    const auto screen = manager->selectedScreen();
    if (!screen)
        return result;
    for (const PlacedComponent &component : screen->components)
        if (component.id != excluded)
            result.append(component);
    return result;
}

QString componentLabel(const PlacedComponent &component)
{
    const auto &properties = component.properties;
    QString text;
    // contains, not emptiness, picks the key. A present but empty title hides the text, so the
    // label is just the display name.
    if (properties.contains(PropertyKeys::title))
        text = properties.value(PropertyKeys::title);
    else
        text = properties.value(PropertyKeys::text);
    const QString name = displayName(component.componentType);
    return text.isEmpty() ? name : name + QStringLiteral(": ") + text;
}

QString propertyText(const InspectorComponentBinding &binding, const QString &key)
{
    return binding.value().properties.value(key);
}

void setPropertyTextDirectly(InspectorComponentBinding &binding, const QString &key,
                             const QString &text)
{
    PlacedComponent component = binding.value();
    component.properties.insert(key, text);
    binding.set(component);
}

} // namespace ActionOptions
