/*
 * Computes, combines and applies differences between two states of a placed component. between()
 * records each property that is new or changed in the edited state, marks each dropped property
 * with an empty value, and records each of position, size, stacking value and constraints that
 * differ. merge() lays a newer patch over this one, field by field, and applyTo() writes the
 * recorded changes onto a component.
 */
#include "inspector/componentpatch.h"

ComponentPatch ComponentPatch::between(const PlacedComponent &base, const PlacedComponent &edited)
{
    ComponentPatch patch;
    patch.id = edited.id;
    for (auto it = edited.properties.cbegin(); it != edited.properties.cend(); ++it) {
        const auto old = base.properties.constFind(it.key());
        // Values that ModelText::equals finds equal are left out of the patch.
        if (old == base.properties.cend() || !ModelText::equals(old.value(), it.value()))
            patch.properties.insert(it.key(), it.value());
    }
    for (auto it = base.properties.cbegin(); it != base.properties.cend(); ++it)
        if (!edited.properties.contains(it.key()))
            patch.properties.insert(it.key(), std::nullopt);
    // A field is set only when it differs, so an unset field means unchanged.
    if (!(edited.position == base.position))
        patch.position = edited.position;
    if (!(edited.size == base.size))
        patch.size = edited.size;
    if (edited.zIndex != base.zIndex)
        patch.zIndex = edited.zIndex;
    if (!(edited.constraints == base.constraints))
        patch.constraints = edited.constraints;
    return patch;
}

bool ComponentPatch::isEmpty() const
{
    return properties.isEmpty() && !position && !size && !zIndex && !constraints;
}

void ComponentPatch::merge(const ComponentPatch &newer)
{
    id = newer.id;
    // insert() replaces existing keys, so the newer patch's set or removal wins, and keys only in
    // this patch stay.
    for (auto it = newer.properties.cbegin(); it != newer.properties.cend(); ++it)
        properties.insert(it.key(), it.value());
    if (newer.position)
        position = newer.position;
    if (newer.size)
        size = newer.size;
    if (newer.zIndex)
        zIndex = newer.zIndex;
    if (newer.constraints)
        constraints = newer.constraints;
}

void ComponentPatch::applyTo(PlacedComponent &component) const
{
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        // For example, a patch { a: "x", b: none } sets a to "x" and removes b, leaving other
        // properties untouched.
        if (it.value())
            component.properties.insert(it.key(), *it.value());
        else
            component.properties.remove(it.key());
    }
    if (position)
        component.position = *position;
    if (size)
        component.size = *size;
    if (zIndex)
        component.zIndex = *zIndex;
    if (constraints)
        component.constraints = *constraints;
}
