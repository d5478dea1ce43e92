/*
 * Escapes text for XML in one pass. appendEscaped appends each run of characters that need nothing
 * in a single call. At a character that does need something, it flushes the run and appends that
 * character's replacement: an entity, a character reference, or nothing. The mode only changes
 * which replacement a character gets; escaped() wraps the same work in a fresh string.
 */
#include "deploy/xmltext.h"

namespace {

// The replacement for one UTF-16 unit that is not a surrogate: null for "keep as it is", an
// empty view for "drop".
QStringView replacement(char16_t c, XmlText::Mode mode)
{
    using XmlText::Mode;
    switch (c) {
    case u'&':
        return u"&amp;";
    case u'<':
        return u"&lt;";
    case u'>':
        return u"&gt;";
    case u'"':
        return mode == Mode::plistText ? QStringView() : QStringView(u"&quot;");
    case u'\'':
        return mode == Mode::plistText ? QStringView() : QStringView(u"&apos;");
    case u'\t':
        return mode == Mode::dataAttribute ? QStringView(u"&#9;") : QStringView();
    case u'\n':
        return mode == Mode::dataAttribute ? QStringView(u"&#10;") : QStringView();
    case u'\r':
        return mode == Mode::dataAttribute ? QStringView(u"&#13;") : QStringView();
    case 0xFFFE:
    case 0xFFFF:
        // An empty but non-null view: the caller flushes the run and appends nothing, so the
        // character is dropped.
        return QStringView(u"", 0);
    default:
        // Other C0 controls are dropped; anything from 0x20 upward that reaches this point is kept
        // as it is.
        if (c < 0x20)
            return QStringView(u"", 0);
        return QStringView();
    }
}

} // namespace

void XmlText::appendEscaped(QString &out, QStringView text, Mode mode)
{
    const char16_t *const data = text.utf16();
    const qsizetype size = text.size();
    // Runs of characters that need nothing are appended whole.
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        if (end > runStart)
            out.append(QStringView(data + runStart, end - runStart));
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        // A high surrogate directly followed by a low one stays in the run together with its pair;
        // any other surrogate is cut out of the run.
        if (QChar::isSurrogate(c)) {
            if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(data[i + 1])) {
                ++i;
                continue;
            }
            flush(i);
            runStart = i + 1;
            continue;
        }
        // Everything from '?' up to just below U+FFFE needs nothing, so only lower characters
        // reach the switch. For "a<b", "a" is flushed, "&lt;" is appended and the run restarts at
        // "b".
        if (c >= 0x3F && c < 0xFFFE)
            continue;
        const QStringView with = replacement(c, mode);
        if (with.isNull())
            continue;
        flush(i);
        out.append(with);
        runStart = i + 1;
    }
    // Appends the last run, which is the whole text when nothing needed escaping.
    flush(size);
}

QString XmlText::escaped(QStringView text, Mode mode)
{
    QString out;
    // Reserves the input length: entities can only grow the result past it, and drops can only
    // shrink it.
    out.reserve(text.size());
    appendEscaped(out, text, mode);
    return out;
}
