/*
 * Sends every lookup through QCoreApplication::translate under one shared context; the numbered
 * form fills in "%1" only after translating.
 */
#include "platform/l10n.h"

#include <QCoreApplication>

namespace {
constexpr const char *Context = "Stallora";
}

QString L10n::tr(const char *englishText)
{
    return QCoreApplication::translate(Context, englishText);
}

QString L10n::tr(const QString &englishText)
{
    const QByteArray utf8 = englishText.toUtf8();
    return QCoreApplication::translate(Context, utf8.constData());
}

QString L10n::tr(const char *englishText, qint64 number)
{
    return tr(englishText).arg(number);
}
