#include "model/kioskscreen.h"

#include "model/modeltext.h"

#include <algorithm>
#include <array>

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
    // An editor asks for the same few components again and again, on screens of thousands:
    // where each was last found is looked at before the list is walked. A place only counts
    // where the list still holds the identifier there, so any change of the list is safe.
    struct Found
    {
        QUuid id;
        qsizetype index = -1;
    };
    thread_local std::array<Found, 4> recent;
    thread_local size_t nextSlot = 0;
    Found *previous = nullptr;
    for (Found &found : recent) {
        if (found.index < 0 || found.id != id)
            continue;
        if (found.index < components.size() && components.at(found.index).id == id)
            return found.index;
        previous = &found;
    }
    const auto at =
        std::find_if(components.cbegin(), components.cend(),
                     [&](const PlacedComponent &component) { return component.id == id; });
    if (at == components.cend())
        return -1;
    const qsizetype index = at - components.cbegin();
    if (!previous)
        previous = &recent[nextSlot++ % recent.size()];
    *previous = {id, index};
    return index;
}
