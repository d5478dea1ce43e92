#pragma once

#include "model/modelenum.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

enum class ScreenMode
{
    horizontal,
    vertical
};

template<>
struct EnumTraits<ScreenMode>
{
    static constexpr const char *typeName = "ScreenMode";
    static constexpr std::array cases{
        EnumCase<ScreenMode>{ScreenMode::horizontal, u"Horizontal"},
        EnumCase<ScreenMode>{ScreenMode::vertical, u"Vertical"},
    };
};

QString displayName(ScreenMode mode);

// A screen's fixed size in screen units. Two resolutions of one size but different names or
// origins are different values.
struct ScreenResolution
{
    qint64 width = 0;
    qint64 height = 0;
    QString name;
    ScreenMode mode = ScreenMode::horizontal;
    bool isCustom = false;

    // Smallest size accepted for a resolution the user types in.
    static constexpr qint64 minimumCustomWidth = 1024;
    static constexpr qint64 minimumCustomHeight = 768;

    // The six predefined resolutions, each landscape entry followed by its portrait twin.
    static const QList<ScreenResolution> &predefined();
    // 1024 by 768, "XGA", horizontal: what new projects and their first screen use.
    static ScreenResolution xga();
    // The predefined resolutions of one orientation, smallest area first.
    static QList<ScreenResolution> presets(ScreenMode mode);
    // presets(mode) followed by the project's own resolutions of that orientation, in their
    // stored order; duplicates are kept.
    static QList<ScreenResolution> available(ScreenMode mode,
                                             const QList<ScreenResolution> &custom);
    // A custom resolution named "Custom <w>×<h>", or nothing below 1024 by 768 (whatever
    // the orientation).
    static std::optional<ScreenResolution> custom(qint64 width, qint64 height, ScreenMode mode);

    friend bool operator==(const ScreenResolution &a, const ScreenResolution &b);
};

size_t qHash(const ScreenResolution &resolution, size_t seed = 0);

Q_DECLARE_METATYPE(ScreenResolution)
