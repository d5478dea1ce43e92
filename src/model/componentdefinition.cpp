/*
 * Compares two component definitions field by field, with every text field going through
 * ModelText::equals instead of QString's own comparison.
 */
#include "model/componentdefinition.h"

bool operator==(const ComponentDefinition &a, const ComponentDefinition &b)
{
    return a.id == b.id && ModelText::equals(a.name, b.name) &&
           ModelText::equals(a.description, b.description) && a.type == b.type &&
           ModelText::equals(a.defaultProperties, b.defaultProperties) &&
           ModelText::equals(a.category, b.category);
}
