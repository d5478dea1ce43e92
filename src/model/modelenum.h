#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

// Every enumeration of the model has raw values: the texts that are its stored form, matched
// exactly and case-sensitively. Each enumeration specialises EnumTraits with its cases in
// declaration order.
template<typename E>
struct EnumCase
{
    E value;
    std::u16string_view raw;
};

template<typename E>
struct EnumTraits; // static constexpr const char *typeName; static constexpr std::array cases;

template<typename E>
concept ModelEnum = requires
{
    EnumTraits<E>::cases;
};

template<ModelEnum E>
QString rawValue(E value)
{
    for (const auto &c : EnumTraits<E>::cases)
        if (c.value == value)
            return QString::fromRawData(reinterpret_cast<const QChar *>(c.raw.data()),
                                        qsizetype(c.raw.size()));
    return {};
}

template<ModelEnum E>
std::optional<E> enumFromRawValue(QStringView text)
{
    for (const auto &c : EnumTraits<E>::cases)
        if (text == QStringView(c.raw.data(), qsizetype(c.raw.size())))
            return c.value;
    return std::nullopt;
}

// Every case in declaration order.
template<ModelEnum E>
QList<E> allCases()
{
    QList<E> result;
    for (const auto &c : EnumTraits<E>::cases)
        result.append(c.value);
    return result;
}

template<ModelEnum E>
size_t qHash(E value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<std::underlying_type_t<E>>(value), seed);
}
