#pragma once

#include "model/modelenum.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include <optional>

enum class TransitionTrigger
{
    buttonClick,
    timer,
    automatic
};

template<>
struct EnumTraits<TransitionTrigger>
{
    static constexpr const char *typeName = "TransitionTrigger";
    static constexpr std::array cases{
        EnumCase<TransitionTrigger>{TransitionTrigger::buttonClick, u"Button Click"},
        EnumCase<TransitionTrigger>{TransitionTrigger::timer, u"Timer"},
        // "auto" is a keyword in C++; the stored text is still "Auto".
        EnumCase<TransitionTrigger>{TransitionTrigger::automatic, u"Auto"},
    };
};

// One navigation rule between screens. Carried with its screen and stored; nothing checks that
// the screens it names exist, and nothing acts on it.
struct ScreenTransition
{
    QUuid id = QUuid::createUuid();
    QUuid fromScreen;
    QUuid toScreen;
    TransitionTrigger trigger = TransitionTrigger::buttonClick;
    std::optional<QString> condition;

    friend bool operator==(const ScreenTransition &a, const ScreenTransition &b);
};

struct NavigationRules
{
    QList<ScreenTransition> transitions;

    friend bool operator==(const NavigationRules &a, const NavigationRules &b)
    {
        return a.transitions == b.transitions;
    }
};

size_t qHash(const ScreenTransition &transition, size_t seed = 0);
size_t qHash(const NavigationRules &rules, size_t seed = 0);

Q_DECLARE_METATYPE(ScreenTransition)
Q_DECLARE_METATYPE(NavigationRules)
