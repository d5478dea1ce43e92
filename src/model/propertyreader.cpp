/*
 * Implements the reader's lookups: each finds the key once, returns the caller's default when it
 * is missing, and otherwise hands the stored text to a parser whose failure also gives the
 * default. Numbers go through NumberText::parseDouble and drop non-finite results. Integers are
 * checked character by character and converted with std::from_chars. colour() reuses text(), so a
 * missing key parses the default text.
 */
#include "model/propertyreader.h"

#include "model/numbertext.h"

#include <charconv>
#include <cmath>

QString PropertyReader::text(const QString &key, const QString &defaultText) const
{
    const auto it = m_properties.constFind(key);
    return it == m_properties.cend() ? defaultText : it.value();
}

std::optional<QString> PropertyReader::optionalText(const QString &key) const
{
    const auto it = m_properties.constFind(key);
    return it == m_properties.cend() ? std::nullopt : std::optional(it.value());
}

std::optional<double> PropertyReader::parseNumber(QStringView text)
{
    const auto number = NumberText::parseDouble(text);
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

std::optional<qint64> PropertyReader::parseInteger(QStringView text)
{
    // Text longer than 32 characters is refused before copying, so the 33-byte buffer always has
    // room; no qint64 needs more than 20 characters.
    if (text.isEmpty() || text.size() > 32)
        return std::nullopt;
    char digits[33] = {};
    qsizetype length = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // A sign is accepted only as the first character, so "1-2" and "--5" stop here.
        if (!(u >= u'0' && u <= u'9') && !(length == 0 && (u == u'+' || u == u'-')))
            return std::nullopt;
        digits[length++] = char(u);
    }
    // from_chars takes "-" but not "+".
    const char *begin = digits[0] == '+' ? digits + 1 : digits;
    const char *end = digits + length;
    // A lone "+" or "-" has no digits and is refused.
    if (begin == end || (begin[0] == '-' && begin + 1 == end))
        return std::nullopt;
    qint64 value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Values beyond 64 bits, such as "9223372036854775808", give result_out_of_range and read as
    // unreadable.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

double PropertyReader::number(const QString &key, double defaultValue) const
{
    const auto it = m_properties.constFind(key);
    if (it == m_properties.cend())
        return defaultValue;
    return parseNumber(it.value()).value_or(defaultValue);
}

qint64 PropertyReader::integer(const QString &key, qint64 defaultValue) const
{
    const auto it = m_properties.constFind(key);
    if (it == m_properties.cend())
        return defaultValue;
    return parseInteger(it.value()).value_or(defaultValue);
}

bool PropertyReader::flag(const QString &key, bool defaultValue) const
{
    const auto it = m_properties.constFind(key);
    if (it == m_properties.cend())
        return defaultValue;
    // With a default of true, "False" or empty text still reads true.
    return defaultValue ? it.value() != QLatin1String("false")
                        : it.value() == QLatin1String("true");
}

QString PropertyReader::word(const QString &key, const QStringList &words,
                             const QString &defaultWord) const
{
    const auto it = m_properties.constFind(key);
    if (it == m_properties.cend())
        return defaultWord;
    return words.contains(it.value()) ? it.value() : defaultWord;
}

Colour PropertyReader::colour(const QString &key, const QString &defaultText,
                              const Colour &fallback) const
{
    return Colour::fromHex(text(key, defaultText)).value_or(fallback);
}
