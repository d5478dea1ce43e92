/*
 * Turns a component's stored properties into the one action string the preview interprets, reading
 * each value through PropertyReader with its default. It also tells whether a button or an image
 * reacts to clicks, going by the raw properties alone.
 */
#include "components/actionstring.h"

#include "model/componentproperties.h"
#include "model/propertyreader.h"

namespace {
// True only for a key that is present with a non-empty value; a missing key and an empty value
// count alike.
bool nonEmpty(const StringMap &properties, const QString &key)
{
    const auto it = properties.constFind(key);
    return it != properties.cend() && !it.value().isEmpty();
}
} // namespace

std::optional<QString> ActionString::build(const StringMap &properties)
{
    const PropertyReader read(properties);
    const QString category =
        read.text(PropertyKeys::actionCategory, ActionDefaults::actionCategory);
    if (category == u"navigation") {
        const QString target = read.text(PropertyKeys::targetScreenId, {});
        // An empty or missing target gives no action rather than an empty string.
        return target.isEmpty() ? std::nullopt : std::optional(target);
    }
    // A missing title takes its default and a missing message is empty: title "Hi" with no message
    // gives "alert:Hi:".
    if (category == u"alert")
        return QStringLiteral("alert:") +
               read.text(PropertyKeys::alertTitle, ActionDefaults::actionStringAlertTitle) + u':' +
               read.text(PropertyKeys::alertMessage, {});
    if (category == u"system")
        return QStringLiteral("system:") + read.text(PropertyKeys::systemAction, {});
    if (category == u"component")
        return QStringLiteral("component:") + read.text(PropertyKeys::componentAction, {}) + u':' +
               read.text(PropertyKeys::targetComponentId, {});
    // Any other category, including an empty stored one, gives no action.
    return std::nullopt;
}

bool ActionString::buttonHasAction(const StringMap &properties)
{
    // Defaults play no part here: a button whose only setting is actionCategory is not clickable.
    return nonEmpty(properties, PropertyKeys::actionType) ||
           nonEmpty(properties, PropertyKeys::targetScreenId);
}

bool ActionString::imageHasAction(const StringMap &properties)
{
    return nonEmpty(properties, PropertyKeys::actionCategory);
}
