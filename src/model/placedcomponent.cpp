/*
 * Gives placed components value equality and a matching hash; properties compare and hash by
 * canonical equivalence through ModelText, every other member exactly.
 */
#include "model/placedcomponent.h"

bool operator==(const PlacedComponent &a, const PlacedComponent &b)
{
    return a.id == b.id && a.componentType == b.componentType && a.position == b.position &&
           a.size == b.size && ModelText::equals(a.properties, b.properties) &&
           a.constraints == b.constraints && a.zIndex == b.zIndex;
}

size_t qHash(const PlacedComponent &component, size_t seed)
{
    return qHashMulti(seed, component.id, component.componentType, component.position,
                      component.size, ModelText::hash(component.properties), component.constraints,
                      component.zIndex);
}
