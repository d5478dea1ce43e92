/*
 * Gives Resource field-by-field equality and a hash that agrees with it, so resources can be
 * compared and kept in Qt's hashed containers.
 */
#include "model/resource.h"

#include "model/modeltext.h"

bool operator==(const Resource &a, const Resource &b)
{
    return a.id == b.id && ModelText::equals(a.name, b.name) && a.type == b.type &&
           ModelText::equals(a.path, b.path) && a.size == b.size &&
           ModelText::equals(a.originalPath, b.originalPath);
}

size_t qHash(const Resource &resource, size_t seed)
{
    // The three texts use ModelText::hash, the counterpart of the ModelText::equals that
    // operator== compares them with.
    return qHashMulti(seed, resource.id, ModelText::hash(resource.name), resource.type,
                      ModelText::hash(resource.path), resource.size,
                      ModelText::hash(resource.originalPath));
}
