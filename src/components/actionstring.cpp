#include "components/actionstring.h"

#include "model/propertyreader.h"

namespace {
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
        read.text(QStringLiteral("actionCategory"), QStringLiteral("navigation"));
    if (category == u"navigation") {
        const QString target = read.text(QStringLiteral("targetScreenId"), {});
        return target.isEmpty() ? std::nullopt : std::optional(target);
    }
    if (category == u"alert")
        return QStringLiteral("alert:") +
               read.text(QStringLiteral("alertTitle"), QStringLiteral("Alert")) + u':' +
               read.text(QStringLiteral("alertMessage"), {});
    if (category == u"system")
        return QStringLiteral("system:") + read.text(QStringLiteral("systemAction"), {});
    if (category == u"component")
        return QStringLiteral("component:") + read.text(QStringLiteral("componentAction"), {}) +
               u':' + read.text(QStringLiteral("targetComponentId"), {});
    return std::nullopt;
}

bool ActionString::buttonHasAction(const StringMap &properties)
{
    return nonEmpty(properties, QStringLiteral("actionType")) ||
           nonEmpty(properties, QStringLiteral("targetScreenId"));
}

bool ActionString::imageHasAction(const StringMap &properties)
{
    return nonEmpty(properties, QStringLiteral("actionCategory"));
}
