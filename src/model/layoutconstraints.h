/*
 * Declares the constraint kinds that each edge, centre and dimension of a placed component can
 * carry, and their stored names through EnumTraits. It also declares the value holding all eight
 * constraints, with field-wise equality and a hash combining every field.
 */
#pragma once

#include "model/modelenum.h"

#include <QMetaType>

enum class ConstraintType
{
    none,
    fixed,
    relative
};

template<>
struct EnumTraits<ConstraintType>
{
    static constexpr const char *typeName = "ConstraintType";
    // Each case pairs an enumerator with the text it is stored as.
    static constexpr std::array cases{
        EnumCase<ConstraintType>{ConstraintType::none, u"None"},
        EnumCase<ConstraintType>{ConstraintType::fixed, u"Fixed"},
        EnumCase<ConstraintType>{ConstraintType::relative, u"Relative"},
    };
};

// Carried with every placed component and stored with it; nothing lays components out by it.
struct LayoutConstraints
{
    ConstraintType top = ConstraintType::none;
    ConstraintType bottom = ConstraintType::none;
    ConstraintType leading = ConstraintType::none;
    ConstraintType trailing = ConstraintType::none;
    ConstraintType centerX = ConstraintType::none;
    ConstraintType centerY = ConstraintType::none;
    // A default value is fixed in width and height and unconstrained everywhere else.
    ConstraintType width = ConstraintType::fixed;
    ConstraintType height = ConstraintType::fixed;

    friend bool operator==(const LayoutConstraints &, const LayoutConstraints &) = default;
};

inline size_t qHash(const LayoutConstraints &c, size_t seed = 0)
{
    // Hashes the same eight fields that == compares, so equal values always hash equally.
    return qHashMulti(seed, c.top, c.bottom, c.leading, c.trailing, c.centerX, c.centerY, c.width,
                      c.height);
}

Q_DECLARE_METATYPE(LayoutConstraints)
