#pragma once

#include "model/screenresolution.h"

#include <QString>

#include <optional>

// What the custom resolution sheet makes of the two sizes typed into it. Texts are read whole:
// an optional sign and decimal digits that fit a signed 64-bit integer, nothing trimmed.
namespace CustomResolution {

enum class Check
{
    valid,
    // Either text is not a whole number.
    unreadable,
    // Both are numbers, but the size is smaller than the minimum.
    belowMinimum,
};

Check check(const QString &width, const QString &height);

// The message shown under the fields; empty when the sizes are acceptable.
QString message(Check check);

struct Texts
{
    QString width;
    QString height;
};

// What the fields show each time the sheet opens: the minimum size in the given orientation. In
// portrait that is below the minimum width, so the user has to type a size.
Texts prefill(ScreenMode orientation);

// The custom resolution the texts describe, or none while check() finds a fault.
std::optional<ScreenResolution> resolution(const QString &width, const QString &height,
                                           ScreenMode orientation);

} // namespace CustomResolution
