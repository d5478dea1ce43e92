#pragma once

#include "model/placedcomponent.h"
#include "widgets/optionpicker.h"

#include <QList>
#include <QUuid>

class DocumentStateManager;
class InspectorComponentBinding;

// The option lists and property bindings that the button's action editor and the image's
// tap-action editor share, so that both write one vocabulary.
namespace ActionOptions {

// The stored text form of an identifier: upper-case, hyphenated, no braces.
QString idText(const QUuid &id);

// "No Action", then every screen of the current document in stored order (names verbatim,
// valued with their identifiers); only "No Action" without a document.
QList<PickerOption> screenTargetOptions(const DocumentStateManager *manager);
QList<PickerOption> systemActionOptions();

// screenTargetOptions() for a picker that is refreshed at every edit: the options are built
// again only when a screen was added, removed, renamed or moved, so that an edit of a large
// project does not rebuild a long list.
class ScreenTargets
{
public:
    const QList<PickerOption> &options(const DocumentStateManager *manager);

private:
    QList<std::pair<QUuid, QString>> m_screens;
    QList<PickerOption> m_options;
    bool m_built = false;
};

QList<PickerOption> componentActionOptions();

// The selected screen's components in stored order, without the one with `excluded` id; empty
// without a selected screen.
QList<PlacedComponent> otherComponents(const DocumentStateManager *manager, const QUuid &excluded);
// The kind's display name, then ": " and its "title" (when the key is present, even empty) or
// else its "text", when that is not empty.
QString componentLabel(const PlacedComponent &component);

// The key's stored text, empty when missing.
QString propertyText(const InspectorComponentBinding &binding, const QString &key);
// Reads the component through the binding, sets `key` to `text` and writes the whole component
// back at once: no throttle, no delayed announcement.
void setPropertyTextDirectly(InspectorComponentBinding &binding, const QString &key,
                             const QString &text);

} // namespace ActionOptions
