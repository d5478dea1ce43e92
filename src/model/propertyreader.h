#pragma once

#include "model/colour.h"
#include "model/modeltext.h"

#include <QStringList>

#include <optional>

// The one way a component's text properties are read. A missing key reads as the reader's
// default text, a present key is used as stored (empty text included), and readers never write.
// - Numbers: the C library's strtod in the C locale over the whole text, no leading blank; a
//   result that is not finite ("nan", "inf", "1e999") is unreadable too, so that such values
//   never reach drawing. Unreadable text gives the reader's fallback.
// - Integers: an optional sign and decimal digits only, within 64 bits.
// - Flags: exact, case-sensitive comparison with the word that differs from the default.
// - Words: compared whole and case-sensitively with a fixed set; anything else is the default.
// - Colours: the hex reader; unreadable text gives the reader's own fallback colour.
class PropertyReader
{
public:
    // Holds the map by value (it is implicitly shared, so no copy is made): a reader of a
    // component's temporary copy cannot outlive what it reads.
    explicit PropertyReader(StringMap properties) : m_properties(std::move(properties)) {}

    bool contains(const QString &key) const { return m_properties.contains(key); }

    QString text(const QString &key, const QString &defaultText) const;
    // The stored text, or none when the key is missing.
    std::optional<QString> optionalText(const QString &key) const;

    double number(const QString &key, double defaultValue) const;
    qint64 integer(const QString &key, qint64 defaultValue) const;
    // True only for exactly "true" when the default is false; false only for exactly "false"
    // when the default is true.
    bool flag(const QString &key, bool defaultValue = false) const;
    // `key`'s text when it is one of `words`, else `defaultWord`.
    QString word(const QString &key, const QStringList &words, const QString &defaultWord) const;
    // A missing key reads `defaultText`; text the hex reader cannot read gives `fallback`.
    Colour colour(const QString &key, const QString &defaultText, const Colour &fallback) const;

    static std::optional<double> parseNumber(QStringView text);
    static std::optional<qint64> parseInteger(QStringView text);

private:
    StringMap m_properties;
};
