/*
 * Reads a whole text as a double with strtod_l in a C locale made once for the process, refusing
 * before the call what strtod would skip or stop at, and gives the value of single hexadecimal
 * digits.
 */
#include "model/numbertext.h"

#include <QByteArray>
#include <QString>

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace {

locale_t cLocale()
{
    // Created on first use and kept for the process's life; the static initialisation runs once
    // even across threads.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

bool isBlank(QChar c)
{
    // The characters strtod skips before a number.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

} // namespace

std::optional<double> NumberText::parseDouble(QStringView text)
{
    // strtod would skip a leading blank silently, so it is refused here.
    if (text.isEmpty() || isBlank(text.front()))
        return std::nullopt;
    // Every character strtod accepts is ASCII; anything else stops it before the end anyway.
    for (QChar c : text)
        if (c.unicode() == 0 || c.unicode() > 0x7f)
            return std::nullopt;
    const QByteArray ascii = text.toLatin1();
    char *end = nullptr;
    const double value = strtod_l(ascii.constData(), &end, cLocale());
    // The whole text must be read: for "12px" strtod stops at "p", so the text is unreadable.
    if (end != ascii.constData() + ascii.size())
        return std::nullopt;
    return value;
}

double NumberText::toDouble(QStringView text, double fallback)
{
    return parseDouble(text).value_or(fallback);
}

int NumberText::hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    // Example: u'b' gives 'b' - 'a' + 10 = 11.
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}
