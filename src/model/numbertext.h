#pragma once

#include <QStringView>

#include <optional>

// Reads numbers stored as text (component properties, preferences) the one way the whole
// application reads them: the C library's strtod in the C locale, whatever the process locale,
// taking the whole text. A leading blank, a trailing blank or unit, or an empty text is
// unreadable. Hexadecimal notation, "inf" and "nan" read as strtod reads them; a value beyond the
// range of a double becomes infinite.
namespace NumberText {

std::optional<double> parseDouble(QStringView text);

// parseDouble, or `fallback` when the text is unreadable.
double toDouble(QStringView text, double fallback);

// The value of one hexadecimal digit (0-9, a-f, A-F), or -1 for any other character.
int hexDigitValue(char16_t c);

} // namespace NumberText
