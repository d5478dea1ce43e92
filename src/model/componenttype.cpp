/*
 * Maps each component kind to the name of its symbol image and to its name in the user's language.
 */
#include "model/componenttype.h"

#include "platform/l10n.h"

QString iconName(ComponentType type)
{
    switch (type) {
    case ComponentType::image:
        return QStringLiteral("photo");
    case ComponentType::title:
    case ComponentType::label:
    case ComponentType::textArea:
        return QStringLiteral("textformat");
    case ComponentType::button:
        return QStringLiteral("button.horizontal");
    case ComponentType::webView:
        return QStringLiteral("globe");
    case ComponentType::video:
        return QStringLiteral("film");
    case ComponentType::shape:
        return QStringLiteral("star.fill");
    case ComponentType::icon:
        return QStringLiteral("face.smiling");
    case ComponentType::map:
        return QStringLiteral("map");
    }
    // Reached only by a value outside the ten named cases, such as one cast from an integer; such
    // a value gets an empty symbol name.
    return {};
}

QString displayName(ComponentType type)
{
    // The kind's raw value is the source text that L10n::tr looks up.
    return L10n::tr(rawValue(type));
}
