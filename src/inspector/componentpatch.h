#pragma once

#include "model/placedcomponent.h"

#include <QMap>

#include <optional>

// What an edit changed in one component: the property keys (a key set to none was removed) and
// the fields whose values differ. Applied onto the component as it stands later, it carries the
// edit over without undoing what changed meanwhile elsewhere in the component.
struct ComponentPatch
{
    QUuid id;
    QMap<QString, std::optional<QString>> properties;
    std::optional<Point> position;
    std::optional<Size> size;
    std::optional<qint64> zIndex;
    std::optional<LayoutConstraints> constraints;

    // The changes that make `base` into `edited`; the id is `edited`'s.
    static ComponentPatch between(const PlacedComponent &base, const PlacedComponent &edited);

    bool isEmpty() const;
    // Takes `newer`'s changes over this one's, key by key.
    void merge(const ComponentPatch &newer);
    void applyTo(PlacedComponent &component) const;
};
