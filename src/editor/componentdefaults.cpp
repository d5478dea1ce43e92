#include "editor/componentdefaults.h"

Size ComponentDefaults::size(ComponentType type)
{
    switch (type) {
    case ComponentType::image:
        return {150, 150};
    case ComponentType::title:
        return {200, 60};
    case ComponentType::label:
        return {150, 30};
    case ComponentType::textArea:
        return {250, 120};
    case ComponentType::button:
        return {120, 40};
    case ComponentType::webView:
        return {300, 200};
    case ComponentType::video:
        return {320, 180};
    case ComponentType::shape:
        return {100, 100};
    case ComponentType::icon:
        return {60, 60};
    case ComponentType::map:
        return {320, 200};
    }
    return {100, 100};
}

StringMap ComponentDefaults::properties(ComponentType type)
{
    const auto text = [](const char *sample, const char *size, bool bold, const char *alignment) {
        return StringMap{
            {QStringLiteral("text"), QString::fromUtf8(sample)},
            {QStringLiteral("fontSize"), QString::fromUtf8(size)},
            {QStringLiteral("textColor"), QStringLiteral("#000000")},
            {QStringLiteral("isBold"), bold ? QStringLiteral("true") : QStringLiteral("false")},
            {QStringLiteral("isItalic"), QStringLiteral("false")},
            {QStringLiteral("isUnderlined"), QStringLiteral("false")},
            {QStringLiteral("textAlignment"), QString::fromUtf8(alignment)},
        };
    };
    switch (type) {
    case ComponentType::image:
        return {{QStringLiteral("imagePath"), QString()},
                {QStringLiteral("cornerRadius"), QStringLiteral("8")}};
    case ComponentType::title:
        return text("Sample Title", "24", true, "center");
    case ComponentType::label:
        return text("Sample Label", "14", false, "center");
    case ComponentType::textArea:
        return text("This is a sample text area with multiple lines of content. You can add longer "
                    "text content here that will wrap to multiple lines as needed.",
                    "12", false, "leading");
    case ComponentType::button:
        return {{QStringLiteral("title"), QStringLiteral("Button")},
                {QStringLiteral("backgroundColor"), QStringLiteral("#D3D3D3")},
                {QStringLiteral("textColor"), QStringLiteral("#000000")},
                {QStringLiteral("cornerRadius"), QStringLiteral("8")},
                {QStringLiteral("fontSize"), QStringLiteral("16")},
                {QStringLiteral("targetScreenId"), QString()}};
    case ComponentType::webView:
        return {{QStringLiteral("url"), QString()},
                {QStringLiteral("htmlContent"), QString()},
                {QStringLiteral("allowsBackForwardNavigation"), QStringLiteral("false")},
                {QStringLiteral("allowsMagnification"), QStringLiteral("true")},
                {QStringLiteral("allowsLinkPreview"), QStringLiteral("false")}};
    case ComponentType::video:
        return {{QStringLiteral("videoPath"), QString()},
                {QStringLiteral("showsControls"), QStringLiteral("true")},
                {QStringLiteral("isAutoplay"), QStringLiteral("false")},
                {QStringLiteral("isLooping"), QStringLiteral("false")},
                {QStringLiteral("isMuted"), QStringLiteral("true")},
                {QStringLiteral("backgroundColor"), QStringLiteral("#000000")},
                {QStringLiteral("cornerRadius"), QStringLiteral("8")},
                {QStringLiteral("fittingMode"), QStringLiteral("fill")}};
    case ComponentType::shape:
        return {{QStringLiteral("shapeType"), QStringLiteral("star")},
                {QStringLiteral("fillColor"), QStringLiteral("#FFD700")},
                {QStringLiteral("strokeColor"), QStringLiteral("#FFA500")},
                {QStringLiteral("strokeWidth"), QStringLiteral("2")},
                {QStringLiteral("points"), QStringLiteral("5")},
                {QStringLiteral("innerRadius"), QStringLiteral("0.4")},
                {QStringLiteral("rotation"), QStringLiteral("0")}};
    case ComponentType::icon:
        return {{QStringLiteral("iconName"), QStringLiteral("face.smiling")},
                {QStringLiteral("iconColor"), QStringLiteral("#007AFF")},
                {QStringLiteral("iconSize"), QStringLiteral("24")},
                {QStringLiteral("iconWeight"), QStringLiteral("regular")}};
    case ComponentType::map:
        return {{QStringLiteral("latitude"), QStringLiteral("37.3349")},
                {QStringLiteral("longitude"), QStringLiteral("-122.0090")},
                {QStringLiteral("zoom"), QStringLiteral("500")},
                {QStringLiteral("showsUserLocation"), QStringLiteral("false")}};
    }
    return {};
}

PlacedComponent ComponentDefaults::make(ComponentType type, Point position)
{
    return PlacedComponent{.id = QUuid::createUuid(),
                           .componentType = type,
                           .position = position,
                           .size = size(type),
                           .properties = properties(type),
                           .constraints = {},
                           .zIndex = 0};
}
