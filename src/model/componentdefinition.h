#pragma once

#include "model/componenttype.h"
#include "model/modeltext.h"

#include <QMetaType>
#include <QUuid>

// An entry of the project's component definitions: stored and carried with the project,
// never acted on.
struct ComponentDefinition
{
    QUuid id = QUuid::createUuid();
    QString name;
    QString description;
    ComponentType type = ComponentType::image;
    StringMap defaultProperties;
    QString category;

    friend bool operator==(const ComponentDefinition &a, const ComponentDefinition &b);
};

Q_DECLARE_METATYPE(ComponentDefinition)
