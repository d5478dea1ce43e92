/*
 * Maps the version file's update-type word to UpdateType, case-sensitively, giving nothing for any
 * other text.
 */
#include "platform/updateinfo.h"

std::optional<UpdateType> updateTypeFromRawValue(const QString &text)
{
    if (text == u"Major")
        return UpdateType::major;
    if (text == u"Minor")
        return UpdateType::minor;
    if (text == u"Patch")
        return UpdateType::patch;
    return std::nullopt;
}
