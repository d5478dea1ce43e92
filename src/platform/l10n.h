#pragma once

#include <QString>

// Looks up user-visible texts in the application's translations. The English text is the key;
// without a translation it comes back unchanged. Keys that carry a number use Qt's "%1".
namespace L10n {

QString tr(const char *englishText);
QString tr(const QString &englishText);

// "Screen %1" with a decimal number substituted.
QString tr(const char *englishText, qint64 number);

} // namespace L10n
