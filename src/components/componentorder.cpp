#include "components/componentorder.h"

#include <algorithm>

bool zIndexBefore(const PlacedComponent &a, const PlacedComponent &b)
{
    return a.zIndex < b.zIndex;
}

void sortComponentsByZIndex(QList<PlacedComponent> &components)
{
    std::stable_sort(components.begin(), components.end(), zIndexBefore);
}
