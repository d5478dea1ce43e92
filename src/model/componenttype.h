#pragma once

#include "model/modelenum.h"

// The ten component kinds. Their raw values are the stored form, the component library's drag
// payload and the key of the renderer registry.
enum class ComponentType
{
    image,
    title,
    label,
    textArea,
    button,
    webView,
    video,
    shape,
    icon,
    map
};

template<>
struct EnumTraits<ComponentType>
{
    static constexpr const char *typeName = "ComponentType";
    static constexpr std::array cases{
        EnumCase<ComponentType>{ComponentType::image, u"Image"},
        EnumCase<ComponentType>{ComponentType::title, u"Title"},
        EnumCase<ComponentType>{ComponentType::label, u"Label"},
        EnumCase<ComponentType>{ComponentType::textArea, u"Text Area"},
        EnumCase<ComponentType>{ComponentType::button, u"Button"},
        EnumCase<ComponentType>{ComponentType::webView, u"Web View"},
        EnumCase<ComponentType>{ComponentType::video, u"Video"},
        EnumCase<ComponentType>{ComponentType::shape, u"Shape"},
        EnumCase<ComponentType>{ComponentType::icon, u"Icon"},
        EnumCase<ComponentType>{ComponentType::map, u"Map"},
    };
};

// The name of the symbol image shown for the kind on library cards and in the inspector.
QString iconName(ComponentType type);

// The kind's name in the user's language; the raw value where no translation exists.
QString displayName(ComponentType type);
