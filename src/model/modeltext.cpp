/*
 * Compares and hashes model texts, whether single, optional or in string maps, by Unicode
 * canonical equivalence. Plain comparison comes first, and Normalization Form C is applied only
 * when a text holds a character at or above U+0300. Hashes compose their input first, so
 * equivalent texts hash alike.
 */
#include "model/modeltext.h"

#include <QHash>

namespace {

// Text made only of characters below U+0300 is already in composed form and has no other
// canonically equivalent spelling of the same length class, so plain comparison settles it.
bool mayNeedNormalising(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x300)
            return true;
    return false;
}

QString composed(const QString &text)
{
    // Example: "e" followed by U+0301 becomes the single U+00E9, while "café" spelled with U+00E9
    // comes back unchanged.
    return mayNeedNormalising(text) ? text.normalized(QString::NormalizationForm_C) : text;
}

bool mapMayNeedNormalising(const StringMap &map)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (mayNeedNormalising(it.key()) || mayNeedNormalising(it.value()))
            return true;
    return false;
}

StringMap composedMap(const StringMap &map)
{
    StringMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.insert(composed(it.key()), composed(it.value()));
    return result;
}

} // namespace

bool ModelText::equals(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    // Neither text has another spelling, so the failed plain comparison is final and nothing is
    // allocated.
    if (!mayNeedNormalising(a) && !mayNeedNormalising(b))
        return false;
    return composed(a) == composed(b);
}

bool ModelText::equals(const StringMap &a, const StringMap &b)
{
    if (a == b)
        return true;
    if (!mapMayNeedNormalising(a) && !mapMayNeedNormalising(b))
        return false;
    return composedMap(a) == composedMap(b);
}

bool ModelText::equals(const std::optional<QString> &a, const std::optional<QString> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || equals(*a, *b);
}

size_t ModelText::hash(const std::optional<QString> &text, size_t seed)
{
    // A present text is hashed with seed + 1, so an absent text and a present one start from
    // different seeds.
    return text ? hash(*text, seed + 1) : seed;
}

size_t ModelText::hash(const QString &text, size_t seed)
{
    return qHash(composed(text), seed);
}

size_t ModelText::hash(const StringMap &map, size_t seed)
{
    // Order-independent, because composing keys may reorder them.
    size_t result = seed;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result += qHashMulti(seed, composed(it.key()), composed(it.value()));
    return result;
}
