#pragma once

#include "model/componenttype.h"
#include "model/instant.h"
#include "model/modeltext.h"

#include <QMetaType>
#include <QUuid>

// The properties of one component, saved under a name to be applied to other components of the
// same kind. Presets are told apart by `id` alone; two may share every other field.
struct ComponentStylePreset
{
    QUuid id = QUuid::createUuid();
    QString name;
    ComponentType componentType = ComponentType::title;
    StringMap properties;
    Instant createdDate;
};

Q_DECLARE_METATYPE(ComponentStylePreset)
