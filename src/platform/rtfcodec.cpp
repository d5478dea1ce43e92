/*
 * Reads a subset of RTF into an RtfDocument and writes an RtfDocument back as RTF. The Reader
 * scans bytes with a stack of GroupState: '{' copies the current state and '}' restores the
 * previous one. Control words are dispatched through the words() table; characters collect as
 * UTF-16 units in m_text and are flushed to the current destination (a run, a font name, or
 * nothing) before any format can change. The font and colour tables are filled as they are read
 * and looked up by later \f and \cf. The Writer first gathers the distinct fonts and colours,
 * writes both tables, then writes each paragraph with only the format changes relative to the
 * state it tracks for a reader. Both sides refuse anything larger than Rtf::maxBytes.
 */
#include "platform/rtfcodec.h"

#include "model/numbertext.h"

#include <QHash>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

namespace {

// Windows-1252's bytes 0x80-0x9F; the other bytes are their Latin-1 code points. The five
// bytes the code page leaves undefined read as the replacement character.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Bytes outside 0x80-0x9F keep their own value; for example 0x41 is 'A' and 0xE9 is U+00E9.
char16_t fromCp1252(uchar byte)
{
    return byte >= 0x80 && byte < 0xA0 ? cp1252High[byte - 0x80] : char16_t(byte);
}

// Sizes and indents are clamped to what a text area can sensibly show. Sizes run from 2 points,
// as Qt draws superscript at two thirds of the whole point size and that must not come to 0, to
// 1638 points, the most that 16 bits of twips hold; indents reach 22 inches either way.
constexpr int minHalfPoints = 4;
constexpr int maxHalfPoints = 3276;
constexpr int maxIndentTwips = 31680;
// The largest count of fallback characters after "\uN" that the reader skips.
constexpr int maxUnicodeSkip = 16;
// Longer font names are cut; no installed font has one this long.
constexpr qsizetype maxFontNameLength = 256;

// The meanings the reader gives control words; several RTF names can share one meaning.
enum class Word
{
    // Destinations.
    fontTable,
    colourTable,
    skippedDestination,
    // Document.
    defaultFont,
    // Characters.
    plain,
    font,
    fontSize,
    bold,
    italic,
    underline,
    underlineNone,
    strikeOut,
    superscript,
    noSuperscript,
    colour,
    red,
    green,
    blue,
    unicode,
    unicodeSkip,
    binary,
    // Paragraphs.
    paragraphDefaults,
    paragraph,
    alignLeft,
    alignCenter,
    alignRight,
    alignJustified,
    leftIndent,
    firstLineIndent,
    // Special characters.
    tab,
    lineBreak,
    character,
};

struct WordEntry
{
    Word word;
    char16_t character = 0; // for Word::character
};

// Built once, on the first call. Keys are control-word names without the backslash or parameter,
// and lookups are case-sensitive.
const QHash<QByteArray, WordEntry> &words()
{
    static const QHash<QByteArray, WordEntry> table = [] {
        QHash<QByteArray, WordEntry> t;
        t.insert("fonttbl", {Word::fontTable});
        t.insert("colortbl", {Word::colourTable});
        // Destinations whose content is no text of the document. Pictures and objects are
        // the large ones; the rest would otherwise leak metadata and field codes into the text.
        for (const char *name : {"annotation",
                                 "atnauthor",
                                 "atnid",
                                 "author",
                                 "bkmkend",
                                 "bkmkstart",
                                 "buptim",
                                 "colorschememapping",
                                 "comment",
                                 "company",
                                 "creatim",
                                 "datastore",
                                 "doccomm",
                                 "docvar",
                                 "filetbl",
                                 "fldinst",
                                 "footer",
                                 "footerf",
                                 "footerl",
                                 "footerr",
                                 "footnote",
                                 "ftncn",
                                 "ftnsep",
                                 "ftnsepc",
                                 "generator",
                                 "header",
                                 "headerf",
                                 "headerl",
                                 "headerr",
                                 "info",
                                 "keywords",
                                 "latentstyles",
                                 "listoverridetable",
                                 "listtable",
                                 "mmathPr",
                                 "nonshppict",
                                 "object",
                                 "operator",
                                 "pgdsctbl",
                                 "pict",
                                 "printim",
                                 "private",
                                 "revtbl",
                                 "revtim",
                                 "rsidtbl",
                                 "rxe",
                                 "shp",
                                 "shpinst",
                                 "stylesheet",
                                 "subject",
                                 "tc",
                                 "themedata",
                                 "title",
                                 "txe",
                                 "xe",
                                 "xmlnstbl"})
            t.insert(name, {Word::skippedDestination});
        t.insert("deff", {Word::defaultFont});
        t.insert("plain", {Word::plain});
        t.insert("f", {Word::font});
        t.insert("fs", {Word::fontSize});
        t.insert("b", {Word::bold});
        t.insert("i", {Word::italic});
        // All underline styles read as plain underline on or off.
        for (const char *name : {"ul", "uld", "uldash", "uldb", "ulth", "ulw", "ulwave"})
            t.insert(name, {Word::underline});
        t.insert("ulnone", {Word::underlineNone});
        t.insert("strike", {Word::strikeOut});
        t.insert("striked", {Word::strikeOut});
        t.insert("super", {Word::superscript});
        // Subscript is not kept, but it does end superscript.
        t.insert("sub", {Word::noSuperscript});
        t.insert("nosupersub", {Word::noSuperscript});
        t.insert("cf", {Word::colour});
        t.insert("red", {Word::red});
        t.insert("green", {Word::green});
        t.insert("blue", {Word::blue});
        t.insert("u", {Word::unicode});
        t.insert("uc", {Word::unicodeSkip});
        t.insert("bin", {Word::binary});
        t.insert("pard", {Word::paragraphDefaults});
        // Section, page and row breaks all end a paragraph, since the document holds only
        // paragraphs.
        for (const char *name : {"par", "sect", "page", "row"})
            t.insert(name, {Word::paragraph});
        t.insert("ql", {Word::alignLeft});
        t.insert("qc", {Word::alignCenter});
        t.insert("qr", {Word::alignRight});
        t.insert("qj", {Word::alignJustified});
        t.insert("qd", {Word::alignJustified});
        t.insert("li", {Word::leftIndent});
        t.insert("fi", {Word::firstLineIndent});
        t.insert("tab", {Word::tab});
        // A table cell becomes a tab, so the cells of a row stay apart on one line.
        t.insert("cell", {Word::tab});
        t.insert("line", {Word::lineBreak});
        const std::pair<const char *, char16_t> characters[] = {
            {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
            {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
            {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},       {"zwnj", 0x200C},
        };
        for (const auto &[name, character] : characters)
            t.insert(name, {Word::character, character});
        return t;
    }();
    return table;
}

// Where the characters of the current group go.
enum class Destination
{
    text,
    skip,
    fontTable,
    colourTable,
};

struct ParagraphProperties
{
    RtfAlignment alignment = RtfAlignment::left;
    int leftIndentTwips = 0;
    int firstLineIndentTwips = 0;
};

struct GroupState
{
    Destination destination = Destination::text;
    // The character format without its family, which `font` names.
    RtfCharFormat format;
    // Index into the font table; -1: the document's default font.
    int font = -1;
    ParagraphProperties paragraph;
    int unicodeSkip = 1;
};

class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    std::optional<RtfDocument> read()
    {
        m_document.paragraphs.clear();
        // Each pass consumes at least one byte, except a backslash at the very end, which leaves
        // m_pos at the end and stops the loop.
        while (m_pos < m_bytes.size()) {
            const char c = m_bytes[m_pos];
            if (c == '{') {
                ++m_pos;
                if (!openGroup())
                    return std::nullopt;
            } else if (c == '}') {
                ++m_pos;
                // Closing the outermost group ends the document and its last paragraph; bytes
                // after it are ignored.
                if (m_groups.size() == 1) {
                    endParagraph();
                    return std::move(m_document);
                }
                closeGroup();
            } else if (m_groups.empty()) {
                // Unreachable while read() checks that the document opens with a group; the
                // states below need one.
                return std::nullopt;
            } else if (c == '\\') {
                ++m_pos;
                controlSequence();
            } else if (c == '\r' || c == '\n') {
                ++m_pos;
            } else {
                plainText();
            }
        }
        // Input that runs out before the outermost group closes is refused.
        return std::nullopt;
    }

private:
    GroupState &state() { return m_groups.back(); }

    bool openGroup()
    {
        // Going past the nesting limit fails the whole read.
        if (m_groups.size() >= Rtf::maxGroupDepth)
            return false;
        // Fallback units never carry across a brace.
        m_skipCount = 0;
        // The outermost group starts from defaults; every inner group starts from its parent.
        m_groups.push_back(m_groups.empty() ? GroupState{} : m_groups.back());
        return true;
    }

    void closeGroup()
    {
        m_skipCount = 0;
        // A name still pending when its group closes is committed, so an entry that ends with '}'
        // instead of ';' still counts.
        if (state().destination == Destination::fontTable)
            commitFontName();
        const Destination closed = state().destination;
        m_groups.pop_back();
        // A font table's entries may be groups of their own inside it; the entry being read
        // belongs to the table, which ends with the group that opened it.
        if (closed == Destination::fontTable &&
            (m_groups.empty() || state().destination != Destination::fontTable))
            m_fontIndex = -1;
    }

    // Text up to the next brace, backslash or line end.
    void plainText()
    {
        const qsizetype start = m_pos;
        // In a skipped destination the bytes are passed over, and nothing is collected or counted
        // against fallback units.
        const bool skipped = state().destination == Destination::skip;
        while (m_pos < m_bytes.size()) {
            const uchar c = uchar(m_bytes[m_pos]);
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n')
                break;
            ++m_pos;
        }
        if (skipped)
            return;
        for (qsizetype i = start; i < m_pos;) {
            if (m_skipCount > 0) {
                --m_skipCount;
                ++i;
                continue;
            }
            const char c = m_bytes[i];
            if (isPlainAscii(c)) {
                // Most text is plain ASCII: taken in one piece.
                qsizetype end = i + 1;
                while (end < m_pos && isPlainAscii(m_bytes[end]))
                    ++end;
                // The first character goes through unit() so that a pending high surrogate is
                // resolved first. The rest of the stretch is ASCII and is appended directly.
                unit(char16_t(c));
                m_text.append(QLatin1StringView(m_bytes.constData() + i + 1, end - i - 1));
                i = end;
                continue;
            }
            // ';' ends a font or colour table entry; elsewhere it is text, as fromCp1252 leaves it
            // unchanged.
            if (c == ';' && state().destination == Destination::fontTable)
                commitFontName();
            else if (c == ';' && state().destination == Destination::colourTable)
                commitColour();
            else
                unit(fromCp1252(uchar(c)));
            ++i;
        }
        flushText();
    }

    void controlSequence()
    {
        if (m_pos >= m_bytes.size())
            return;
        const char c = m_bytes[m_pos];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++m_pos;
        // \' comes before the fallback check because hexCharacter has to consume its digits either
        // way and counts the unit itself.
        if (c == '\'') {
            hexCharacter();
            return;
        }
        // A control symbol counts as one fallback unit and is dropped.
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            unit(char16_t(c));
            break;
        case '~':
            unit(0x00A0);
            break;
        case '-':
            unit(0x00AD);
            break;
        case '_':
            unit(0x2011);
            break;
        case '*':
            // Marks a destination that a reader may skip when it does not know it; this one
            // reads none of them.
            state().destination = Destination::skip;
            break;
        case '\r':
        case '\n':
            // A backslash before a line end is a paragraph break, as \par would be.
            paragraphBreak();
            break;
        default:
            break;
        }
        flushText();
    }

    // Printable ASCII other than what the tables give a meaning.
    static bool isPlainAscii(char c) { return c >= 0x20 && c < 0x7F && c != ';'; }
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void controlWord()
    {
        const qsizetype nameStart = m_pos;
        while (m_pos < m_bytes.size() && isLetter(m_bytes[m_pos]))
            ++m_pos;
        const QByteArray name =
            QByteArray::fromRawData(m_bytes.constData() + nameStart, m_pos - nameStart);
        std::optional<int> parameter;
        // '-' belongs to the parameter only when a digit follows it; otherwise it stays in the
        // input and reads as text.
        const bool negative =
            m_pos + 1 < m_bytes.size() && m_bytes[m_pos] == '-' && isDigit(m_bytes[m_pos + 1]);
        if (negative)
            ++m_pos;
        if (m_pos < m_bytes.size() && isDigit(m_bytes[m_pos])) {
            // Saturates rather than overflows; the words that use a value clamp it further.
            qint64 value = 0;
            while (m_pos < m_bytes.size() && isDigit(m_bytes[m_pos])) {
                // For example, "\fs99999999999" saturates at INT_MAX and is then clamped to 3276
                // half points.
                value = std::min<qint64>(value * 10 + (m_bytes[m_pos] - '0'), INT_MAX);
                ++m_pos;
            }
            // Negating a value capped at INT_MAX always fits in an int.
            parameter = int(negative ? -value : value);
        }
        // One space after a control word is its delimiter; any further spaces are text.
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == ' ')
            ++m_pos;

        const auto found = words().constFind(name);
        const bool known = found != words().constEnd();
        // \binN jumps over N raw bytes, bounded by what is left, and a negative N jumps nothing.
        // It still uses up one fallback unit.
        if (known && found->word == Word::binary) {
            // The data is skipped in every destination; it is never text.
            m_pos += std::clamp<qint64>(parameter.value_or(0), 0, m_bytes.size() - m_pos);
            if (m_skipCount > 0)
                --m_skipCount;
            return;
        }
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        // Unknown words are ignored, and the text of an unknown destination reads as text unless
        // \* marked its group.
        if (!known)
            return;
        apply(*found, parameter);
        flushText();
    }

    void hexCharacter()
    {
        int value = 0;
        int digits = 0;
        // Takes at most two hex digits and stops at the first character that is not a hex digit.
        while (digits < 2 && m_pos < m_bytes.size()) {
            const int digit = NumberText::hexDigitValue(uchar(m_bytes[m_pos]));
            if (digit < 0)
                break;
            value = value * 16 + digit;
            ++digits;
            ++m_pos;
        }
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        // A malformed escape is dropped; what follows it reads as text.
        if (digits == 2) {
            unit(fromCp1252(uchar(value)));
            flushText();
        }
    }

    void apply(const WordEntry &entry, std::optional<int> parameter)
    {
        GroupState &s = state();
        // A flag word without a parameter, or with a non-zero one, switches on; "\b0" switches
        // off.
        const bool on = parameter.value_or(1) != 0;
        const int value = parameter.value_or(0);
        switch (entry.word) {
        case Word::fontTable:
            s.destination = Destination::fontTable;
            break;
        case Word::colourTable:
            s.destination = Destination::colourTable;
            break;
        case Word::skippedDestination:
            s.destination = Destination::skip;
            break;
        case Word::defaultFont:
            // \deff names the font that runs use until a \f sets one.
            m_defaultFont = value;
            break;
        case Word::plain:
            s.format = RtfCharFormat{};
            s.font = -1;
            break;
        case Word::font:
            // Inside the font table, \fN starts an entry and first commits the name read for the
            // previous one.
            if (s.destination == Destination::fontTable) {
                commitFontName();
                m_fontIndex = value;
            } else {
                s.font = value;
            }
            break;
        case Word::fontSize:
            // \fs without a value means 24 half points, 12 points. \fs21 gives 10.5, and \fs1 is
            // raised to 4, giving 2.
            s.format.pointSize =
                std::clamp(parameter.value_or(24), minHalfPoints, maxHalfPoints) / 2.0;
            break;
        case Word::bold:
            s.format.bold = on;
            break;
        case Word::italic:
            s.format.italic = on;
            break;
        case Word::underline:
            s.format.underline = on;
            break;
        case Word::underlineNone:
            s.format.underline = false;
            break;
        case Word::strikeOut:
            s.format.strikeOut = on;
            break;
        case Word::superscript:
            s.format.superscript = on;
            break;
        case Word::noSuperscript:
            s.format.superscript = false;
            break;
        case Word::colour:
            // The index is the position in the colour table, so \cf0 takes entry 0, which is no
            // colour when the table opens with ';'. An index outside the table means no colour.
            s.format.colour =
                value >= 0 && value < m_colours.size() ? m_colours[value] : std::nullopt;
            break;
        case Word::red:
        case Word::green:
        case Word::blue:
            // Components outside the colour table are ignored. An entry starts black and each word
            // replaces one channel, so "\red255\blue128;" gives (255, 0, 128).
            if (s.destination == Destination::colourTable) {
                const int component = std::clamp(value, 0, 255);
                QRgb rgb = m_pendingColour.value_or(qRgb(0, 0, 0));
                if (entry.word == Word::red)
                    rgb = qRgb(component, qGreen(rgb), qBlue(rgb));
                else if (entry.word == Word::green)
                    rgb = qRgb(qRed(rgb), component, qBlue(rgb));
                else
                    rgb = qRgb(qRed(rgb), qGreen(rgb), component);
                m_pendingColour = rgb;
            }
            break;
        case Word::unicode:
            if (parameter) {
                // N is a signed 16-bit code unit; anything outside that range is no character.
                const int n = *parameter < 0 ? *parameter + 0x10000 : *parameter;
                unit(n >= 0 && n <= 0xFFFF ? char16_t(n) : char16_t(0xFFFD));
                m_skipCount = s.unicodeSkip;
            }
            break;
        case Word::unicodeSkip:
            s.unicodeSkip = std::clamp(value, 0, maxUnicodeSkip);
            break;
        case Word::binary:
            break;
        case Word::paragraphDefaults:
            // \pard resets only the paragraph properties; the character format stays.
            s.paragraph = ParagraphProperties{};
            break;
        case Word::paragraph:
            paragraphBreak();
            break;
        case Word::alignLeft:
            s.paragraph.alignment = RtfAlignment::left;
            break;
        case Word::alignCenter:
            s.paragraph.alignment = RtfAlignment::center;
            break;
        case Word::alignRight:
            s.paragraph.alignment = RtfAlignment::right;
            break;
        case Word::alignJustified:
            s.paragraph.alignment = RtfAlignment::justified;
            break;
        case Word::leftIndent:
            // A left indent cannot be negative, while a first-line indent can, for hanging lines.
            s.paragraph.leftIndentTwips = std::clamp(value, 0, maxIndentTwips);
            break;
        case Word::firstLineIndent:
            s.paragraph.firstLineIndentTwips = std::clamp(value, -maxIndentTwips, maxIndentTwips);
            break;
        case Word::tab:
            unit(u'\t');
            break;
        case Word::lineBreak:
            unit(0x2028);
            break;
        case Word::character:
            unit(entry.character);
            break;
        }
    }

    // Collects one UTF-16 code unit, pairing surrogates; an unpaired one becomes U+FFFD.
    void unit(char16_t u)
    {
        const Destination destination = state().destination;
        // The skip and colour-table destinations take no characters, while the font table still
        // collects its name.
        if (destination == Destination::skip || destination == Destination::colourTable)
            return;
        if (QChar::isHighSurrogate(u)) {
            // Two high surrogates in a row: the first becomes U+FFFD.
            if (m_pendingHigh)
                character(0xFFFD);
            m_pendingHigh = u;
            return;
        }
        if (QChar::isLowSurrogate(u)) {
            if (m_pendingHigh) {
                m_text.append(QChar(m_pendingHigh));
                m_text.append(QChar(u));
                m_pendingHigh = 0;
            } else {
                character(0xFFFD);
            }
            return;
        }
        // A high surrogate followed by anything but a low one becomes U+FFFD, followed by that
        // character.
        if (m_pendingHigh) {
            m_pendingHigh = 0;
            character(0xFFFD);
        }
        character(u);
    }

    void character(char16_t c)
    {
        switch (c) {
        case u'\n':
        case u'\r':
        case 0x2029:
            paragraphBreak();
            return;
        case 0xFDD0:
        case 0xFDD1:
            // Qt's frame markers; as text they would restructure the document.
            return;
        default:
            // Control characters other than the tab are no text.
            if (c < 0x20 && c != u'\t')
                return;
            m_text.append(QChar(c));
        }
    }

    // Hands the collected characters to the current destination.
    void flushText()
    {
        if (m_text.isEmpty())
            return;
        switch (state().destination) {
        case Destination::text: {
            // The family is looked up at flush time from the group's font index; a run equal to
            // the previous one is merged into it.
            RtfCharFormat format = state().format;
            format.fontFamily = fontName(state().font);
            QList<RtfRun> &runs = m_paragraph.runs;
            if (!runs.isEmpty() && runs.back().format == format)
                runs.back().text.append(m_text);
            else
                runs.append(RtfRun{m_text, std::move(format)});
            break;
        }
        case Destination::fontTable:
            // The name, across all its pieces, is cut at maxFontNameLength characters.
            m_fontName.append(m_text.left(maxFontNameLength - m_fontName.size()));
            break;
        case Destination::skip:
        case Destination::colourTable:
            break;
        }
        m_text.clear();
    }

    // An index the table lacks gives an empty family.
    QString fontName(int index) const { return m_fonts.value(index < 0 ? m_defaultFont : index); }

    void paragraphBreak()
    {
        // Breaks outside the text destination, in a font table for example, are ignored.
        if (state().destination != Destination::text)
            return;
        endParagraph();
        m_paragraph = RtfParagraph{};
    }

    // The paragraph takes the group's properties as they stand at its end, so "\qc" anywhere
    // before the break centres the whole paragraph. Twips become points: \li720 is 36.
    void endParagraph()
    {
        // A high surrogate still pending at the break becomes U+FFFD before the text is flushed.
        if (m_pendingHigh) {
            m_pendingHigh = 0;
            character(0xFFFD);
        }
        flushText();
        const GroupState &s = state();
        m_paragraph.alignment = s.paragraph.alignment;
        m_paragraph.leftIndent = s.paragraph.leftIndentTwips / 20.0;
        m_paragraph.firstLineIndent = s.paragraph.firstLineIndentTwips / 20.0;
        m_paragraph.markFormat = s.format;
        m_paragraph.markFormat.fontFamily = fontName(s.font);
        m_document.paragraphs.append(std::move(m_paragraph));
    }

    void commitFontName()
    {
        flushText();
        const QString name = m_fontName.trimmed();
        // Names are trimmed and empty ones dropped; when an index is defined twice, the first name
        // wins.
        if (m_fontIndex >= 0 && !name.isEmpty() && !m_fonts.contains(m_fontIndex))
            m_fonts.insert(m_fontIndex, name);
        m_fontName.clear();
    }

    void commitColour()
    {
        // An entry without components is stored as no colour, so a table that opens with ';' has
        // no colour at entry 0.
        m_colours.append(m_pendingColour);
        m_pendingColour.reset();
    }

    // Refers to the caller's bytes; the Reader must not outlive them.
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
    std::vector<GroupState> m_groups;
    int m_skipCount = 0;
    // Zero means no high surrogate is waiting, since zero is never a surrogate.
    char16_t m_pendingHigh = 0;
    QString m_text;

    QMap<int, QString> m_fonts;
    int m_defaultFont = 0;
    // -1 while no font table entry is open.
    int m_fontIndex = -1;
    QString m_fontName;
    QList<std::optional<QRgb>> m_colours;
    std::optional<QRgb> m_pendingColour;

    RtfParagraph m_paragraph;
    RtfDocument m_document;
};

class Writer
{
public:
    explicit Writer(const RtfDocument &document) : m_document(document) {}

    std::optional<QByteArray> write()
    {
        collectTables();
        m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
        writeFontTable();
        writeColourTable();
        // The reader's state at the start of the text.
        m_current = RtfCharFormat{};
        // With no fonts in the table this is empty, which is what the reader gives an unknown
        // default font.
        m_current.fontFamily = m_fonts.value(0);
        const qsizetype count = m_document.paragraphs.size();
        for (qsizetype i = 0; i < count; ++i) {
            const RtfParagraph &paragraph = m_document.paragraphs[i];
            writeParagraphProperties(paragraph);
            for (const RtfRun &run : paragraph.runs) {
                switchTo(run.format);
                writeText(run.text);
            }
            // The mark format is set before the break, because the reader takes the group's format
            // at the break as the mark.
            switchTo(paragraph.markFormat);
            // No \par after the last paragraph; the closing brace ends it. N paragraphs give N - 1
            // breaks.
            if (i + 1 < count)
                m_out += "\\par\n";
            // The size is checked after each paragraph, so an oversized document stops early.
            if (m_out.size() > Rtf::maxBytes)
                return std::nullopt;
        }
        m_out += "}";
        if (m_out.size() > Rtf::maxBytes)
            return std::nullopt;
        return m_out;
    }

private:
    // Fonts and colours are listed in order of first use; a font's table index is its position in
    // m_fonts.
    void collectTables()
    {
        auto collect = [this](const RtfCharFormat &format) {
            if (!format.fontFamily.isEmpty() && !m_fonts.contains(format.fontFamily))
                m_fonts.append(format.fontFamily);
            if (format.colour && !m_colours.contains(*format.colour))
                m_colours.append(*format.colour);
        };
        for (const RtfParagraph &paragraph : m_document.paragraphs) {
            for (const RtfRun &run : paragraph.runs)
                collect(run.format);
            collect(paragraph.markFormat);
        }
    }

    void writeFontTable()
    {
        m_out += "{\\fonttbl";
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            // \fnil leaves the font family unspecified; only the name is kept.
            m_out += "{\\f" + QByteArray::number(i) + "\\fnil ";
            writeText(m_fonts[i], true);
            m_out += ";}";
        }
        m_out += "}\n";
    }

    void writeColourTable()
    {
        // Entry 0 stays empty: the reader's own default colour.
        m_out += "{\\colortbl;";
        for (QRgb rgb : std::as_const(m_colours)) {
            m_out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" +
                     QByteArray::number(qGreen(rgb)) + "\\blue" + QByteArray::number(qBlue(rgb)) +
                     ';';
        }
        m_out += "}\n";
    }

    void writeParagraphProperties(const RtfParagraph &paragraph)
    {
        // \pard returns to left alignment and no indents, so only values that differ are written.
        m_out += "\\pard";
        switch (paragraph.alignment) {
        case RtfAlignment::left:
            break;
        case RtfAlignment::center:
            m_out += "\\qc";
            break;
        case RtfAlignment::right:
            m_out += "\\qr";
            break;
        case RtfAlignment::justified:
            m_out += "\\qj";
            break;
        }
        // An indent that rounds to zero twips writes no word.
        if (const int twips = toTwips(paragraph.leftIndent, 0))
            m_out += "\\li" + QByteArray::number(twips);
        if (const int twips = toTwips(paragraph.firstLineIndent, -maxIndentTwips))
            m_out += "\\fi" + QByteArray::number(twips);
        // The space ends the last control word, so text starting with a letter is not read as part
        // of its name.
        m_out += ' ';
    }

    static int toTwips(double points, int minimum)
    {
        // The inner clamp keeps the int conversion in range for huge values; 36 points gives 720
        // twips.
        return std::clamp(int(std::lround(std::clamp(points * 20, -1e9, 1e9))), minimum,
                          maxIndentTwips);
    }

    static int toHalfPoints(double points)
    {
        // 10.5 points gives 21 half points; 0 is raised to 4.
        return std::clamp(int(std::lround(std::clamp(points * 2, -1e9, 1e9))), minHalfPoints,
                          maxHalfPoints);
    }

    // Writes the control words that take the reader from the current format to `format`.
    void switchTo(const RtfCharFormat &format)
    {
        const qsizetype before = m_out.size();
        // A new family writes \fN with its table index; an empty family writes the index one past
        // the table.
        if (format.fontFamily != m_current.fontFamily) {
            // A family-less run names a font the table does not have, which reads back as none.
            const qsizetype index =
                format.fontFamily.isEmpty() ? m_fonts.size() : m_fonts.indexOf(format.fontFamily);
            m_out += "\\f" + QByteArray::number(index);
        }
        // Sizes are compared after rounding and clamping, so a change too small to store writes
        // nothing.
        if (toHalfPoints(format.pointSize) != toHalfPoints(m_current.pointSize))
            m_out += "\\fs" + QByteArray::number(toHalfPoints(format.pointSize));
        auto flag = [this](bool on, bool was, const char *word, const char *off) {
            if (on != was)
                m_out += on ? word : off;
        };
        flag(format.bold, m_current.bold, "\\b", "\\b0");
        flag(format.italic, m_current.italic, "\\i", "\\i0");
        flag(format.underline, m_current.underline, "\\ul", "\\ulnone");
        flag(format.strikeOut, m_current.strikeOut, "\\strike", "\\strike0");
        flag(format.superscript, m_current.superscript, "\\super", "\\nosupersub");
        if (format.colour != m_current.colour) {
            // The index is shifted by one for the empty entry 0; no colour writes \cf0.
            const qsizetype index = format.colour ? m_colours.indexOf(*format.colour) + 1 : 0;
            m_out += "\\cf" + QByteArray::number(index);
        }
        // The delimiting space is added only when some word was written.
        if (m_out.size() != before)
            m_out += ' ';
        m_current = format;
    }

    // In a font name a semicolon would end the entry, so it is escaped like a non-ASCII
    // character.
    void writeText(const QString &text, bool fontName = false)
    {
        auto plain = [fontName](char16_t u) {
            return u >= 0x20 && u < 0x7F && u != u'\\' && u != u'{' && u != u'}' &&
                   !(fontName && u == u';');
        };
        const qsizetype size = text.size();
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t u = text[i].unicode();
            if (plain(u)) {
                qsizetype end = i + 1;
                while (end < size && plain(text[end].unicode()))
                    ++end;
                // Plain characters are ASCII, so the Latin-1 conversion is exact.
                m_out += QStringView(text).sliced(i, end - i).toLatin1();
                i = end - 1;
            } else if (u == u'\\' || u == u'{' || u == u'}') {
                m_out += '\\';
                m_out += char(u);
            } else if (u == u'\t') {
                m_out += "\\tab ";
            } else if (u == 0x2028) {
                m_out += "\\line ";
            } else {
                // A signed 16-bit unit, surrogates one by one, and '?' for readers without
                // Unicode.
                m_out += "\\u" + QByteArray::number(qint16(u)) + '?';
            }
        }
    }

    const RtfDocument &m_document;
    QStringList m_fonts;
    QList<QRgb> m_colours;
    RtfCharFormat m_current;
    QByteArray m_out;
};

} // namespace

namespace Rtf {

std::optional<RtfDocument> read(const QByteArray &bytes)
{
    // Requiring "{\rtf" makes the first byte the outermost group that read() needs.
    if (bytes.size() > maxBytes || !bytes.startsWith("{\\rtf"))
        return std::nullopt;
    return Reader(bytes).read();
}

std::optional<QByteArray> write(const RtfDocument &document)
{
    return Writer(document).write();
}

} // namespace Rtf
