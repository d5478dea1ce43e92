/*
 * Gives screen transitions and navigation rules value equality and a matching hash; conditions
 * compare by Unicode canonical equivalence through ModelText.
 */
#include "model/navigationrules.h"

#include "model/modeltext.h"

bool operator==(const ScreenTransition &a, const ScreenTransition &b)
{
    return a.id == b.id && a.fromScreen == b.fromScreen && a.toScreen == b.toScreen &&
           a.trigger == b.trigger && ModelText::equals(a.condition, b.condition);
}

size_t qHash(const ScreenTransition &transition, size_t seed)
{
    return qHashMulti(seed, transition.id, transition.fromScreen, transition.toScreen,
                      transition.trigger, ModelText::hash(transition.condition));
}

size_t qHash(const NavigationRules &rules, size_t seed)
{
    // Transitions are folded in list order, so the same rules in another order hash differently.
    return qHashRange(rules.transitions.cbegin(), rules.transitions.cend(), seed);
}
