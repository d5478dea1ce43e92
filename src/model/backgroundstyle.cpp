/*
 * Display names are translated using each enum's raw value as the key. Equality and hashing cover
 * the same fields (type, colour, image path and the optional gradient) and compare text through
 * ModelText.
 */
#include "model/backgroundstyle.h"

#include "model/modeltext.h"
#include "platform/l10n.h"

QString displayName(BackgroundType type)
{
    return L10n::tr(rawValue(type));
}

QString displayName(GradientDirection direction)
{
    return L10n::tr(rawValue(direction));
}

bool operator==(const GradientStyle &a, const GradientStyle &b)
{
    return ModelText::equals(a.startColor, b.startColor) &&
           ModelText::equals(a.endColor, b.endColor) && a.direction == b.direction;
}

bool operator==(const BackgroundStyle &a, const BackgroundStyle &b)
{
    // Type and colour are compared first and return early on a difference.
    if (a.type != b.type || !ModelText::equals(a.color, b.color))
        return false;
    return ModelText::equals(a.imagePath, b.imagePath) && a.gradient == b.gradient;
}

size_t qHash(const GradientStyle &gradient, size_t seed)
{
    return qHashMulti(seed, ModelText::hash(gradient.startColor),
                      ModelText::hash(gradient.endColor), gradient.direction);
}

size_t qHash(const BackgroundStyle &background, size_t seed)
{
    return qHashMulti(seed, background.type, ModelText::hash(background.color),
                      ModelText::hash(background.imagePath), background.gradient.has_value(),
                      background.gradient ? qHash(*background.gradient) : 0);
}
