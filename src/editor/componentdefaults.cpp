/*
 * Tables of each kind's default size and properties, which `make` combines into a new component.
 * All property values are strings, with flags stored as "true" or "false". The three text kinds
 * share one helper and differ only in sample text, size, boldness and alignment.
 */
#include "editor/componentdefaults.h"

#include "model/componentproperties.h"

Size ComponentDefaults::size(ComponentType type)
{
    // The canvas centres drops with these sizes: a Video (320×180) dropped at a point sits 160 to
    // its left and 90 above it.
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
    // This is reached only for a value that matches no case, and gives 100×100.
    return {100, 100};
}

StringMap ComponentDefaults::properties(ComponentType type)
{
    // This builds the seven text keys. The size arrives as a C string and becomes a QString, and
    // italic and underline always start off.
    const auto text = [](const QString &sample, const char *size, bool bold,
                         const QString &alignment) {
        return StringMap{
            {PropertyKeys::text, sample},
            {PropertyKeys::fontSize, QString::fromUtf8(size)},
            {PropertyKeys::textColor, TextDefaults::textColor},
            {PropertyKeys::isBold, bold ? QStringLiteral("true") : QStringLiteral("false")},
            {PropertyKeys::isItalic, QStringLiteral("false")},
            {PropertyKeys::isUnderlined, QStringLiteral("false")},
            {PropertyKeys::textAlignment, alignment},
        };
    };
    switch (type) {
    case ComponentType::image:
        // Image, Video, Web View and Button start with empty path, URL, HTML or target strings;
        // `ComponentCreation` fills a media path afterwards.
        return {{PropertyKeys::imagePath, QString()},
                {PropertyKeys::cornerRadius, ImageDefaults::cornerRadius}};
    case ComponentType::title:
        // The point sizes are 24 bold for a Title, 14 for a Label and 12 for a Text Area, which
        // has its own alignment.
        return text(TextDefaults::titleText, "24", true, TextDefaults::lineAlignment);
    case ComponentType::label:
        return text(TextDefaults::labelText, "14", false, TextDefaults::lineAlignment);
    case ComponentType::textArea:
        return text(TextDefaults::textAreaText, "12", false, TextDefaults::textAreaAlignment);
    case ComponentType::button:
        return {{PropertyKeys::title, ButtonDefaults::title},
                {PropertyKeys::backgroundColor, ButtonDefaults::backgroundColor},
                {PropertyKeys::textColor, ButtonDefaults::textColor},
                {PropertyKeys::cornerRadius, ButtonDefaults::cornerRadius},
                {PropertyKeys::fontSize, ButtonDefaults::fontSize},
                {PropertyKeys::targetScreenId, QString()}};
    case ComponentType::webView:
        return {{PropertyKeys::url, QString()},
                {PropertyKeys::htmlContent, QString()},
                {PropertyKeys::allowsBackForwardNavigation, QStringLiteral("false")},
                {PropertyKeys::allowsMagnification, QStringLiteral("true")},
                {PropertyKeys::allowsLinkPreview, QStringLiteral("false")}};
    case ComponentType::video:
        return {{PropertyKeys::videoPath, QString()},
                {PropertyKeys::showsControls, QStringLiteral("true")},
                {PropertyKeys::isAutoplay, QStringLiteral("false")},
                {PropertyKeys::isLooping, QStringLiteral("false")},
                {PropertyKeys::isMuted, QStringLiteral("true")},
                {PropertyKeys::backgroundColor, VideoDefaults::backgroundColor},
                {PropertyKeys::cornerRadius, VideoDefaults::cornerRadius},
                {PropertyKeys::fittingMode, VideoDefaults::fittingMode}};
    case ComponentType::shape:
        return {{PropertyKeys::shapeType, ShapeDefaults::shapeType},
                {PropertyKeys::fillColor, ShapeDefaults::fillColor},
                {PropertyKeys::strokeColor, ShapeDefaults::strokeColor},
                {PropertyKeys::strokeWidth, ShapeDefaults::strokeWidth},
                {PropertyKeys::points, ShapeDefaults::points},
                {PropertyKeys::innerRadius, ShapeDefaults::innerRadius},
                {PropertyKeys::rotation, CommonDefaults::rotation}};
    case ComponentType::icon:
        return {{PropertyKeys::iconName, IconDefaults::iconName},
                {PropertyKeys::iconColor, IconDefaults::iconColor},
                {PropertyKeys::iconSize, IconDefaults::iconSize},
                {PropertyKeys::iconWeight, IconDefaults::iconWeight}};
    case ComponentType::map:
        return {{PropertyKeys::latitude, MapDefaults::latitude},
                {PropertyKeys::longitude, MapDefaults::longitude},
                {PropertyKeys::zoom, MapDefaults::zoom},
                {PropertyKeys::showsUserLocation, QStringLiteral("false")}};
    }
    // An empty map comes back for a value that matches no case.
    return {};
}

PlacedComponent ComponentDefaults::make(ComponentType type, Point position)
{
    // Each call creates a fresh random identifier, so two components made for the same kind and
    // point still differ.
    return PlacedComponent{.id = QUuid::createUuid(),
                           .componentType = type,
                           .position = position,
                           .size = size(type),
                           .properties = properties(type),
                           .constraints = {},
                           .zIndex = 0};
}
