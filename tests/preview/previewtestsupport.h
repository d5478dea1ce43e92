/*
 * Builds small projects for the preview tests. screen makes a sized screen named Lobby with a
 * white background, project puts the given screens into an otherwise initial project, and box
 * makes a filled rectangle shape component. near compares two colours channel by channel within a
 * tolerance, so rendered pixels can be checked without exact equality.
 */
#pragma once

#include "common/modeltestsupport.h"

#include "model/kioskproject.h"

#include <QColor>
#include <QImage>

// Small projects for the preview tests.
namespace PreviewTest {

inline KioskScreen screen(qint64 width, qint64 height, QList<PlacedComponent> components = {})
{
    KioskScreen s{.name = "Lobby", .components = std::move(components)};
    s.resolution.width = width;
    s.resolution.height = height;
    s.background.color = "#FFFFFF";
    return s;
}

inline KioskProject project(QList<KioskScreen> screens)
{
    // Starting from KioskProject::init keeps every field except the screens at its initial value.
    KioskProject p = KioskProject::init();
    p.screens = std::move(screens);
    return p;
}

// A filled rectangle without an outline.
inline PlacedComponent box(Point position, Size size, const QString &colour, qint64 zIndex = 0)
{
    return PlacedComponent{
        .componentType = ComponentType::shape,
        .position = position,
        .size = size,
        .properties = {{"shapeType", "rectangle"}, {"fillColor", colour}, {"strokeWidth", "0"}},
        .zIndex = zIndex};
}

inline bool near(QColor a, QColor b, int tolerance = 24)
{
    // Alpha is never compared; with the default tolerance of 24, #3070B0 and #4070B0 differ by 16
    // in red and still count as near.
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace PreviewTest
