#pragma once

#include "model/componenttype.h"
#include "model/geometry.h"
#include "model/layoutconstraints.h"
#include "model/modeltext.h"

#include <QMetaType>
#include <QUuid>

// One component placed on a screen. Every kind-specific setting is text in `properties`.
struct PlacedComponent
{
    QUuid id = QUuid::createUuid();
    ComponentType componentType = ComponentType::image;
    // Top-left corner in screen units, from the screen's top-left, y downwards.
    Point position;
    Size size;
    StringMap properties;
    LayoutConstraints constraints;
    // Higher values are drawn above lower ones; values may repeat, have gaps or be negative.
    qint64 zIndex = 0;

    friend bool operator==(const PlacedComponent &a, const PlacedComponent &b);
};

size_t qHash(const PlacedComponent &component, size_t seed = 0);

Q_DECLARE_METATYPE(PlacedComponent)
