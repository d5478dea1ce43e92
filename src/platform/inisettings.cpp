#include "platform/inisettings.h"

#include "model/numbertext.h"
#include "platform/wholefile.h"

#include <QDataStream>
#include <QDateTime>
#include <QFileDevice>
#include <QMap>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// ---- Values and their text ----

constexpr QLatin1StringView invalidTag("@Invalid()");
constexpr QLatin1StringView byteArrayTag("@ByteArray(");
constexpr QLatin1StringView stringTag("@String(");
constexpr QLatin1StringView variantTag("@Variant(");
constexpr QLatin1StringView dateTimeTag("@DateTime(");

// A date and time is streamed in the newer form that keeps its time zone; any other type in
// the oldest, as Qt does.
QDataStream::Version streamVersion(bool dateTime)
{
    return dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0;
}

// One value as text. Text that starts with "@" gets another "@", so that only the tags of typed
// values start with one.
QString valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return invalidTag;
    case QMetaType::QByteArray:
        return byteArrayTag + QLatin1StringView(value.toByteArray()) + u')';
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double: {
        const QString text = value.toString();
        if (text.contains(QChar::Null))
            return stringTag + text + u')';
        return text.startsWith(u'@') ? u'@' + text : text;
    }
    default: {
        const bool dateTime = value.typeId() == QMetaType::QDateTime;
        QByteArray streamed;
        {
            QDataStream out(&streamed, QIODevice::WriteOnly);
            out.setVersion(streamVersion(dateTime));
            out << value;
        }
        return (dateTime ? dateTimeTag : variantTag) + QLatin1StringView(streamed) + u')';
    }
    }
}

QVariant typedValue(const QString &text)
{
    if (!text.startsWith(u'@'))
        return text;
    if (text.endsWith(u')')) {
        const QStringView view(text);
        if (text.startsWith(byteArrayTag))
            return view.sliced(byteArrayTag.size()).chopped(1).toLatin1();
        if (text.startsWith(stringTag))
            return view.sliced(stringTag.size()).chopped(1).toString();
        const bool dateTime = text.startsWith(dateTimeTag);
        if (dateTime || text.startsWith(variantTag)) {
            const QByteArray streamed =
                view.sliced((dateTime ? dateTimeTag : variantTag).size()).chopped(1).toLatin1();
            QDataStream in(streamed);
            in.setVersion(streamVersion(dateTime));
            QVariant value;
            in >> value;
            return value;
        }
        if (text == invalidTag)
            return {};
    }
    return text.startsWith(QLatin1StringView("@@")) ? text.sliced(1) : text;
}

// The items of a list are texts, unless one of them carries a tag: then every item is read as a
// value.
QVariant listValue(const QStringList &items)
{
    QStringList texts = items;
    for (QString &text : texts) {
        if (!text.startsWith(u'@'))
            continue;
        if (text.size() < 2 || text.at(1) != u'@') {
            QVariantList values;
            values.reserve(items.size());
            for (const QString &item : items)
                values.append(typedValue(item));
            return values;
        }
        text.remove(0, 1);
    }
    return texts;
}

// ---- Escaping ----

int octalDigitValue(char c)
{
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

QByteArray hex(uint value, int digits)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

// Letters, digits, "_", "-" and "." stand for themselves; "/" becomes "\"; every other UTF-16
// unit becomes %XX, or %UXXXX above U+00FF.
void appendKey(QByteArray &out, QStringView key)
{
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u == '/')
            out += '\\';
        else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                 u == '_' || u == '-' || u == '.')
            out += char(u);
        else if (u <= 0xFF)
            out += '%' + hex(u, 2);
        else
            out += "%U" + hex(u, 4);
    }
}

QString keyFrom(QByteArrayView escaped)
{
    const QString text = QString::fromUtf8(escaped);
    QString key;
    key.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        // A "%" that starts no valid escape stands for itself.
        const bool wide = c == u'%' && i + 1 < text.size() && text.at(i + 1) == u'U';
        const qsizetype digitsAt = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code = c == u'%' && i + 1 < text.size() && digitsAt + digits <= text.size()
                                ? QStringView(text).sliced(digitsAt, digits).toUShort(&ok, 16)
                                : 0;
        if (ok) {
            key += QChar(code);
            i = digitsAt + digits;
        } else {
            key += c;
            ++i;
        }
    }
    return key;
}

// One text as a value: C escapes for control characters, quotes and backslashes, and quotes
// around the whole where it holds a separator or starts or ends with a blank. The text of
// streamed data is written byte by byte, anything else as UTF-8.
void appendText(QByteArray &out, const QString &text)
{
    const qsizetype start = out.size();
    const bool bytes = text.startsWith(byteArrayTag) || text.startsWith(variantTag) ||
                       text.startsWith(dateTimeTag);
    bool quoted = false;
    // After a numeric escape a following hex digit would be read as part of it.
    bool afterNumber = false;
    QString plain;
    const auto flushPlain = [&] {
        out += plain.toUtf8();
        plain.clear();
    };
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ';' || u == ',' || u == '=')
            quoted = true;
        QByteArray escaped;
        if (afterNumber && NumberText::hexDigitValue(u) >= 0) {
            escaped = "\\x" + QByteArray::number(u, 16);
        } else {
            afterNumber = false;
            switch (u) {
            case '\0':
                escaped = "\\0";
                afterNumber = true;
                break;
            case '\a':
                escaped = "\\a";
                break;
            case '\b':
                escaped = "\\b";
                break;
            case '\f':
                escaped = "\\f";
                break;
            case '\n':
                escaped = "\\n";
                break;
            case '\r':
                escaped = "\\r";
                break;
            case '\t':
                escaped = "\\t";
                break;
            case '\v':
                escaped = "\\v";
                break;
            case '"':
            case '\\':
                escaped = QByteArray(1, '\\') + char(u);
                break;
            default:
                if (u < 0x20 || (bytes && u >= 0x7F)) {
                    escaped = "\\x" + QByteArray::number(u, 16);
                    afterNumber = true;
                } else if (bytes) {
                    escaped = QByteArray(1, char(u));
                }
            }
        }
        if (escaped.isEmpty()) {
            // Gathered so that the two halves of a surrogate pair are encoded together.
            plain += c;
        } else {
            flushPlain();
            out += escaped;
        }
    }
    flushPlain();
    if (quoted || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A string list, and any other list of other than one item, is written as its items separated
// by ", "; an empty one as @Invalid(), which reads back as no value.
void appendValue(QByteArray &out, const QVariant &value)
{
    const bool list = value.typeId() == QMetaType::QStringList ||
                      (value.typeId() == QMetaType::QVariantList && value.toList().size() != 1);
    if (!list) {
        appendText(out, valueText(value));
        return;
    }
    const QVariantList items = value.toList();
    if (items.isEmpty())
        out += invalidTag.latin1();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        appendText(out, valueText(items.at(i)));
    }
}

// ---- Reading ----

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isSpace(char c)
{
    return isBlank(c) || c == '\n' || c == '\r';
}

// UTF-8 as it stands. QString::fromUtf8 takes a U+FEFF at the start for a byte order mark and
// drops it, and a value is decoded a run between escapes, quotes and commas at a time.
QString fromUtf8Run(QByteArrayView run)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(run);
}

// The value part of a setting line: one text, or a list when an unquoted comma separates items.
// Unquoted items lose their surrounding blanks, except those written as escapes.
QVariant valueFrom(QByteArrayView raw)
{
    static constexpr std::pair<char, char> escapes[] = {
        {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'},  {'t', '\t'},
        {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'},
    };
    QStringList items;
    bool isList = false;
    QString current;
    bool inQuotes = false;
    bool quoted = false;
    // Blanks after this point of `current` were typed in the text and may be trimmed.
    qsizetype trimmable = 0;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && isBlank(raw[i]))
            ++i;
        trimmable = current.size();
    };
    const auto trimEnd = [&] {
        if (quoted)
            return;
        qsizetype end = current.size();
        while (end > trimmable && (current.at(end - 1) == u' ' || current.at(end - 1) == u'\t'))
            --end;
        current.truncate(end);
    };
    const auto readNumber = [&](int base, int first) {
        const auto digit = [base](char c) {
            return base == 16 ? NumberText::hexDigitValue(uchar(c)) : octalDigitValue(c);
        };
        char16_t code = char16_t(first);
        for (int d; i < raw.size() && (d = digit(raw[i])) >= 0; ++i)
            code = char16_t(code * base + d);
        current += QChar(code);
    };

    skipBlanks();
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            if (++i == raw.size())
                break;
            const char e = raw[i++];
            const auto *simple = std::find_if(std::begin(escapes), std::end(escapes),
                                              [e](const auto &pair) { return pair.first == e; });
            if (simple != std::end(escapes)) {
                current += QLatin1Char(simple->second);
            } else if (e == 'x') {
                if (i < raw.size() && NumberText::hexDigitValue(uchar(raw[i])) >= 0)
                    readNumber(16, 0);
            } else if (octalDigitValue(e) >= 0) {
                readNumber(8, octalDigitValue(e));
            } else if (e == '\n' || e == '\r') {
                // A continued line: the break, in any of its forms, is dropped.
                if (i < raw.size() && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != e)
                    ++i;
            }
            // Any other escaped character is dropped.
            trimmable = current.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            trimEnd();
            isList = true;
            items.append(current);
            current.clear();
            quoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype end = i + 1;
            while (end < raw.size() && raw[end] != '\\' && raw[end] != '"' && raw[end] != ',')
                ++end;
            current += fromUtf8Run(raw.sliced(i, end - i));
            i = end;
        }
    }
    trimEnd();
    if (!isList)
        return typedValue(current);
    items.append(current);
    return listValue(items);
}

struct Line
{
    QByteArrayView text;
    // Where the first "=" outside quotes is, or -1.
    qsizetype equals = -1;
};

// The next line from `position` on: blank lines and comment lines (";" first) are skipped; a line
// break inside quotes or after a backslash does not end a line; an unquoted ";" ends it, and the
// rest up to the line break is a comment.
bool nextLine(QByteArrayView data, qsizetype &position, Line *line)
{
    qsizetype start = position;
    while (start < data.size() && isSpace(data[start]))
        ++start;
    qsizetype equals = -1;
    bool inQuotes = false;
    qsizetype i = start;
    while (i < data.size()) {
        const char c = data[i];
        if ((c == '\n' || c == '\r') && !inQuotes)
            break;
        if (c == ';' && i == start) {
            while (i < data.size() && data[i] != '\n' && data[i] != '\r')
                ++i;
            while (i < data.size() && isSpace(data[i]))
                ++i;
            start = i;
            continue;
        }
        if (c == ';' && !inQuotes)
            break;
        ++i;
        if (c == '=' && !inQuotes && equals < 0) {
            equals = i - 1 - start;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == '\\' && i < data.size()) {
            const char escaped = data[i++];
            if (i < data.size() &&
                ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                ++i;
        }
    }
    position = i;
    line->text = data.sliced(start, i - start);
    line->equals = equals;
    return !line->text.isEmpty();
}

// ---- The format's functions ----

bool readSettings(QIODevice &device, QSettings::SettingsMap &map)
{
    map = IniSettings::decode(device.readAll());
    return true;
}

// QSettings hands over a QSaveFile, which renames its file into place even when flushing its
// buffer failed. The text therefore goes straight to the file, past that buffer, and counts as
// written only once all of it is on the disk; otherwise QSettings keeps the old file.
bool writeSettings(QIODevice &device, const QSettings::SettingsMap &map)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    return file && file->handle() >= 0 &&
           WholeFile::writeOut(file->handle(), IniSettings::encode(map)) == 0;
}

} // namespace

QSettings::Format IniSettings::format()
{
    static const QSettings::Format registered = QSettings::registerFormat(
        QStringLiteral("ini"), readSettings, writeSettings, Qt::CaseSensitive);
    return registered;
}

QByteArray IniSettings::encode(const QSettings::SettingsMap &map)
{
    // Sections by name, [General] (the empty name) first.
    QMap<QString, QList<std::pair<QStringView, const QVariant *>>> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QStringView key = it.key();
        const qsizetype slash = key.indexOf(u'/');
        sections[slash < 0 ? QString() : key.first(slash).toString()].append(
            {slash < 0 ? key : key.sliced(slash + 1), &it.value()});
    }

    QByteArray out;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (!out.isEmpty())
            out += '\n';
        QByteArray name;
        appendKey(name, section.key());
        if (name.isEmpty())
            out += "[General]";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            out += "[%General]"; // a group of that name, not the keys outside any group
        else
            out += '[' + name + ']';
        out += '\n';
        for (const auto &[key, value] : section.value()) {
            appendKey(out, key);
            out += '=';
            appendValue(out, *value);
            out += '\n';
        }
    }
    return out;
}

QSettings::SettingsMap IniSettings::decode(QByteArrayView text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    QSettings::SettingsMap map;
    // The current section's name with its trailing "/"; empty in [General].
    QString section;
    qsizetype position = 0;
    Line line;
    while (nextLine(text, position, &line)) {
        if (line.text.startsWith('[')) {
            const qsizetype close = line.text.indexOf(']');
            const QByteArrayView name =
                line.text.sliced(1, (close < 0 ? line.text.size() : close) - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.sliced(1)) + u'/';
            else
                section = keyFrom(name) + u'/';
        } else if (line.equals >= 0) {
            map.insert(section + keyFrom(line.text.first(line.equals).trimmed()),
                       valueFrom(line.text.sliced(line.equals + 1)));
        }
    }
    return map;
}
