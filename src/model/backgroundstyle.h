#pragma once

#include "model/modelenum.h"

#include <QMetaType>
#include <QString>

#include <optional>

enum class BackgroundType
{
    color,
    image,
    gradient
};

template<>
struct EnumTraits<BackgroundType>
{
    static constexpr const char *typeName = "BackgroundType";
    static constexpr std::array cases{
        EnumCase<BackgroundType>{BackgroundType::color, u"Color"},
        EnumCase<BackgroundType>{BackgroundType::image, u"Image"},
        EnumCase<BackgroundType>{BackgroundType::gradient, u"Gradient"},
    };
};

enum class GradientDirection
{
    horizontal,
    vertical,
    diagonal
};

template<>
struct EnumTraits<GradientDirection>
{
    static constexpr const char *typeName = "GradientDirection";
    static constexpr std::array cases{
        EnumCase<GradientDirection>{GradientDirection::horizontal, u"Horizontal"},
        EnumCase<GradientDirection>{GradientDirection::vertical, u"Vertical"},
        EnumCase<GradientDirection>{GradientDirection::diagonal, u"Diagonal"},
    };
};

QString displayName(BackgroundType type);
QString displayName(GradientDirection direction);

// A two-colour linear gradient; colours are hex text.
struct GradientStyle
{
    QString startColor;
    QString endColor;
    GradientDirection direction = GradientDirection::horizontal;

    friend bool operator==(const GradientStyle &a, const GradientStyle &b);
};

// The background of a screen or of the project. Changing `type` keeps the other fields: they
// stay in the value and are stored with it, so switching back restores them.
struct BackgroundStyle
{
    BackgroundType type = BackgroundType::color;
    QString color = QStringLiteral("#FFFFFF");
    std::optional<QString> imagePath;
    std::optional<GradientStyle> gradient;

    friend bool operator==(const BackgroundStyle &a, const BackgroundStyle &b);
};

size_t qHash(const GradientStyle &gradient, size_t seed = 0);
size_t qHash(const BackgroundStyle &background, size_t seed = 0);

Q_DECLARE_METATYPE(GradientStyle)
Q_DECLARE_METATYPE(BackgroundStyle)
