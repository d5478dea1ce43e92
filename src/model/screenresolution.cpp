/*
 * Supplies the fixed list of predefined screen resolutions and builds the lists offered for one
 * orientation. presets() filters predefined() by mode and orders by area, available() appends the
 * project's custom entries of that mode, and custom() checks a typed size and names it. Equality
 * and hashing cover every field, name and origin included.
 */
#include "model/screenresolution.h"

#include "model/modeltext.h"
#include "platform/l10n.h"

#include <algorithm>

QString displayName(ScreenMode mode)
{
    // The mode's raw value, "Horizontal" or "Vertical", is the translation key.
    return L10n::tr(rawValue(mode));
}

const QList<ScreenResolution> &ScreenResolution::predefined()
{
    // Built once on first call and returned by reference for the program's lifetime; xga() relies
    // on the XGA entry staying first.
    static const QList<ScreenResolution> list{
        {1024, 768, QStringLiteral("XGA"), ScreenMode::horizontal, false},
        {768, 1024, QStringLiteral("XGA Portrait"), ScreenMode::vertical, false},
        {1280, 720, QStringLiteral("HD 720p"), ScreenMode::horizontal, false},
        {720, 1280, QStringLiteral("HD 720p Portrait"), ScreenMode::vertical, false},
        {1920, 1080, QStringLiteral("Full HD 1080p"), ScreenMode::horizontal, false},
        {1080, 1920, QStringLiteral("Full HD 1080p Portrait"), ScreenMode::vertical, false},
    };
    return list;
}

ScreenResolution ScreenResolution::xga()
{
    return predefined().constFirst();
}

QList<ScreenResolution> ScreenResolution::presets(ScreenMode mode)
{
    QList<ScreenResolution> result;
    for (const auto &resolution : predefined())
        if (resolution.mode == mode)
            result.append(resolution);
    // stable_sort keeps list order among equal areas; horizontal areas are 786432, 921600 and
    // 2073600, so that list keeps its stored order.
    std::stable_sort(result.begin(), result.end(), [](const auto &a, const auto &b) {
        return a.width * a.height < b.width * b.height;
    });
    return result;
}

QList<ScreenResolution> ScreenResolution::available(ScreenMode mode,
                                                    const QList<ScreenResolution> &custom)
{
    QList<ScreenResolution> result = presets(mode);
    for (const auto &resolution : custom)
        if (resolution.mode == mode)
            result.append(resolution);
    return result;
}

std::optional<ScreenResolution> ScreenResolution::custom(qint64 width, qint64 height,
                                                         ScreenMode mode)
{
    // Each side is checked on its own, so a vertical 768 by 1024 is refused because its width 768
    // is under 1024.
    if (width < minimumCustomWidth || height < minimumCustomHeight)
        return std::nullopt;
    // For 1600 by 900 this gives "Custom 1600×900".
    const QString name = QStringLiteral("Custom ") + QString::number(width) + QChar(0x00D7) +
                         QString::number(height);
    return ScreenResolution{width, height, name, mode, true};
}

bool operator==(const ScreenResolution &a, const ScreenResolution &b)
{
    return a.width == b.width && a.height == b.height && ModelText::equals(a.name, b.name) &&
           a.mode == b.mode && a.isCustom == b.isCustom;
}

size_t qHash(const ScreenResolution &resolution, size_t seed)
{
    return qHashMulti(seed, resolution.width, resolution.height, ModelText::hash(resolution.name),
                      resolution.mode, resolution.isCustom);
}
