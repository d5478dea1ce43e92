#include "model/kioskscreen.h"

#include "model/modeltext.h"

#include <algorithm>

bool operator==(const KioskScreen &a, const KioskScreen &b)
{
    return sameApartFromComponents(a, b) && a.components == b.components;
}

bool sameApartFromComponents(const KioskScreen &a, const KioskScreen &b)
{
    return a.id == b.id && ModelText::equals(a.name, b.name) && a.resolution == b.resolution &&
           a.navigation == b.navigation && a.background == b.background && a.order == b.order;
}

size_t qHash(const KioskScreen &screen, size_t seed)
{
    return qHashMulti(seed, screen.id, ModelText::hash(screen.name), screen.resolution,
                      qHashRange(screen.components.cbegin(), screen.components.cend()),
                      screen.navigation, screen.background, screen.order);
}

qsizetype KioskScreen::indexOfComponent(const QUuid &id) const
{
    const auto at =
        std::find_if(components.cbegin(), components.cend(),
                     [&](const PlacedComponent &component) { return component.id == id; });
    return at == components.cend() ? -1 : at - components.cbegin();
}
