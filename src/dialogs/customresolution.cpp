/*
 * Reads the two typed sizes and turns them into a check result, its message, the opening texts and
 * a resolution. check() and resolution() both parse with PropertyReader::parseInteger, so they
 * agree on what counts as readable.
 */
#include "dialogs/customresolution.h"

#include "model/propertyreader.h"
#include "platform/l10n.h"

namespace CustomResolution {

Check check(const QString &width, const QString &height)
{
    const std::optional<qint64> w = PropertyReader::parseInteger(width);
    const std::optional<qint64> h = PropertyReader::parseInteger(height);
    // A size unreadable in either field is reported before any minimum is checked.
    if (!w || !h)
        return Check::unreadable;
    // Either side below its own minimum fails: the width against the width minimum, the height
    // against the height minimum.
    if (*w < ScreenResolution::minimumCustomWidth || *h < ScreenResolution::minimumCustomHeight)
        return Check::belowMinimum;
    return Check::valid;
}

QString message(Check check)
{
    switch (check) {
    case Check::valid:
        return {};
    case Check::unreadable:
        return L10n::tr("Please enter valid numbers");
    case Check::belowMinimum:
        return L10n::tr("Resolution must be at least 1024\u00D7768");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

Texts prefill(ScreenMode orientation)
{
    const QString longSide = QString::number(ScreenResolution::minimumCustomWidth);
    const QString shortSide = QString::number(ScreenResolution::minimumCustomHeight);
    // Portrait swaps the sides, so the width field gets the short side, which is below the width
    // minimum, and check() reports belowMinimum.
    if (orientation == ScreenMode::vertical)
        return {shortSide, longSide};
    return {longSide, shortSide};
}

std::optional<ScreenResolution> resolution(const QString &width, const QString &height,
                                           ScreenMode orientation)
{
    const std::optional<qint64> w = PropertyReader::parseInteger(width);
    const std::optional<qint64> h = PropertyReader::parseInteger(height);
    if (!w || !h)
        return std::nullopt;
    // Parsing is the only test here; the sizes and orientation go to ScreenResolution::custom as
    // they are.
    return ScreenResolution::custom(*w, *h, orientation);
}

} // namespace CustomResolution
