#pragma once

#include <QStringView>

// Exactly 8-4-4-4-12 hexadecimal digits, either case. QUuid::fromString alone would also take
// braces and other forms, which stored identifiers never use.
bool isCanonicalUuidText(QStringView text);
