#pragma once

#include <QMap>
#include <QString>

#include <optional>

// Every text field of the model compares as a Unicode string: canonically equivalent texts
// (a precomposed "é" and "e" + combining accent) are equal, and hashes agree with that.
using StringMap = QMap<QString, QString>;

namespace ModelText {

bool equals(const QString &a, const QString &b);
bool equals(const StringMap &a, const StringMap &b);
// Equal when both are absent or both hold equal texts.
bool equals(const std::optional<QString> &a, const std::optional<QString> &b);

size_t hash(const QString &text, size_t seed = 0);
size_t hash(const StringMap &map, size_t seed = 0);
size_t hash(const std::optional<QString> &text, size_t seed = 0);

} // namespace ModelText
