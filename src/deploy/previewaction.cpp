/*
 * Parses a kiosk preview's action texts into PreviewAction values. parsePreviewAction chooses a
 * parser by prefix. "alert:" yields the texts on either side of the second colon, "system:" a
 * system keyword, and "component:" a verb plus a component identifier. Any other text is tried as
 * next or previous, as a "screen_" number, or as a screen identifier. Text that fits none of these
 * becomes Ignored, never an error. Keywords are looked up in small fixed tables by exact text, and
 * identifiers and numbers are decoded by hand.
 */
#include "deploy/previewaction.h"

#include "model/uuidtext.h"

#include <array>
#include <limits>
#include <optional>

using namespace PreviewActions;

namespace {

constexpr QStringView alertPrefix = u"alert:";
constexpr QStringView systemPrefix = u"system:";
constexpr QStringView componentPrefix = u"component:";
constexpr QStringView screenPrefix = u"screen_";

// The identifier written by `text`, which has passed isCanonicalUuidText. Decoded here because
// QUuid::fromString first copies the text to Latin-1, which costs more than the whole check.
QUuid uuidFromCanonicalText(QStringView text)
{
    // Folds `digits` hex digits starting at `from` into one number. "| 0x20" lower-cases a letter,
    // so 'B' (0x42) becomes 'b' and gives 11. Only characters already checked as hex digits give a
    // meaningful value.
    const auto bits = [text](qsizetype from, int digits) {
        quint64 value = 0;
        for (qsizetype i = from; i < from + digits; ++i) {
            const char16_t c = text[i].unicode();
            value = value << 4 | (c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10);
        }
        return value;
    };
    // The offsets skip the hyphens at 8, 13, 18 and 23 of the 8-4-4-4-12 layout. The fourth group
    // gives two bytes (from 19 and 21) and the last group gives six (24 to 34).
    return QUuid(uint(bits(0, 8)), ushort(bits(9, 4)), ushort(bits(14, 4)), uchar(bits(19, 2)),
                 uchar(bits(21, 2)), uchar(bits(24, 2)), uchar(bits(26, 2)), uchar(bits(28, 2)),
                 uchar(bits(30, 2)), uchar(bits(32, 2)), uchar(bits(34, 2)));
}

// The text from `from` up to the next colon, or to the end.
QStringView fieldAt(QStringView text, qsizetype from)
{
    // For example, "system:quit:x" read from 7 gives "quit"; without a further colon the rest of
    // the text is taken.
    const qsizetype colon = text.indexOf(u':', from);
    return colon < 0 ? text.sliced(from) : text.sliced(from, colon - from);
}

std::optional<SystemKeyword> systemKeyword(QStringView keyword)
{
    struct Entry
    {
        QStringView text;
        SystemKeyword keyword;
    };
    static constexpr std::array<Entry, 6> table{{
        {u"print", SystemKeyword::print},
        {u"quit", SystemKeyword::quit},
        {u"volume_up", SystemKeyword::volumeUp},
        {u"volume_down", SystemKeyword::volumeDown},
        {u"mute_toggle", SystemKeyword::muteToggle},
        {u"open_url", SystemKeyword::openUrl},
    }};
    for (const Entry &entry : table) {
        if (entry.text.size() == keyword.size() && entry.text == keyword)
            return entry.keyword;
    }
    return std::nullopt;
}

// Lower-cases and drops every "_", then maps the aliases. Only ASCII letters change case: the
// one other character whose lower case is ASCII (the Kelvin sign, "k") is in no keyword, so any
// non-ASCII character means no match.
std::optional<ComponentVerb> componentVerb(QStringView keyword)
{
    // "togglevisibility", the longest entry in the table, has 16 letters; a keyword that folds to
    // more letters cannot match.
    constexpr qsizetype longest = 16;
    std::array<char16_t, longest> folded{};
    qsizetype length = 0;
    // "Toggle_Visibility" folds to "togglevisibility" and "PLAY_VIDEO" to "playvideo". Because
    // every underscore is dropped wherever it appears, "p_l_a_y" also means play.
    for (const QChar ch : keyword) {
        char16_t c = ch.unicode();
        if (c == u'_')
            continue;
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        else if (c > 0x7f)
            return std::nullopt;
        // Longer than any keyword.
        if (length == longest)
            return std::nullopt;
        folded[size_t(length++)] = c;
    }
    const QStringView normal(folded.data(), length);

    struct Entry
    {
        QStringView text;
        ComponentVerb verb;
    };
    static constexpr std::array<Entry, 15> table{{
        {u"play", ComponentVerb::play},
        {u"playvideo", ComponentVerb::play},
        {u"pause", ComponentVerb::pause},
        {u"pausevideo", ComponentVerb::pause},
        {u"stop", ComponentVerb::stop},
        {u"stopvideo", ComponentVerb::stop},
        {u"reset", ComponentVerb::reset},
        {u"resetcomponent", ComponentVerb::reset},
        {u"show", ComponentVerb::show},
        {u"showcomponent", ComponentVerb::show},
        {u"hide", ComponentVerb::hide},
        {u"hidecomponent", ComponentVerb::hide},
        {u"togglevisibility", ComponentVerb::toggleVisibility},
        {u"focus", ComponentVerb::focus},
        {u"focuscomponent", ComponentVerb::focus},
    }};
    for (const Entry &entry : table) {
        if (entry.text.size() == normal.size() && entry.text == normal)
            return entry.verb;
    }
    return std::nullopt;
}

// A decimal integer read piece by piece: an optional sign, then one or more ASCII digits, within
// the 64-bit signed range. Leading zeros are fine; spaces or any other character are not.
class IntegerReader
{
public:
    // False once the text can no longer be a number.
    bool feed(QStringView piece)
    {
        for (const QChar ch : piece) {
            const char16_t c = ch.unicode();
            // A sign is accepted once and only before the first digit, so "+-5" and "5-" fail. A
            // lone "-" never starts a number, and value() gives nothing for it.
            if (!m_started && !m_signed && (c == u'+' || c == u'-')) {
                m_signed = true;
                m_negative = c == u'-';
                continue;
            }
            if (c < u'0' || c > u'9')
                return fail();
            m_started = true;
            const quint64 digit = c - u'0';
            // The check is made before multiplying, so the magnitude never wraps. With a minus
            // sign the limit is 2^63: from 922337203685477580, the digit 8 passes because (2^63 -
            // 8) / 10 = 922337203685477580 is not less. Without a sign the limit is 2^63 - 1, that
            // division gives ...579, and the same digit fails.
            if (m_magnitude > (limit() - digit) / 10)
                return fail();
            m_magnitude = m_magnitude * 10 + digit;
        }
        return true;
    }

    std::optional<qint64> value() const
    {
        if (!m_started)
            return std::nullopt;
        if (m_negative)
            return qint64(0 - m_magnitude);
        return qint64(m_magnitude);
    }

private:
    quint64 limit() const
    {
        constexpr quint64 max = quint64(std::numeric_limits<qint64>::max());
        return m_negative ? max + 1 : max;
    }
    bool fail()
    {
        // Clearing m_started makes value() return nothing even after digits were read.
        m_started = false;
        return false;
    }

    bool m_signed = false;
    bool m_negative = false;
    bool m_started = false;
    quint64 m_magnitude = 0;
};

// Every "screen_" of the text removed in one left-to-right pass (what is left is not searched
// again), the rest read as an integer.
std::optional<qint64> screenNumber(QStringView text)
{
    IntegerReader reader;
    qsizetype from = 0;
    while (from < text.size()) {
        // Each piece between occurrences is fed in turn. "screen_12" feeds "" and "12" to give 12,
        // "screen_1screen_2" gives 12, "screen_screen_3" gives 3, and "screen_-3" gives -3.
        const qsizetype found = text.indexOf(screenPrefix, from);
        const qsizetype end = found < 0 ? text.size() : found;
        if (!reader.feed(text.sliced(from, end - from)))
            return std::nullopt;
        if (found < 0)
            break;
        from = found + screenPrefix.size();
    }
    return reader.value();
}

PreviewAction parseAlert(QStringView action)
{
    // Only the second colon splits, so "alert:T:a:b" gives "T" and "a:b". Without a second colon
    // the action is ignored.
    const qsizetype second = action.indexOf(u':', alertPrefix.size());
    if (second < 0)
        return Ignored{};
    return Alert{action.sliced(alertPrefix.size(), second - alertPrefix.size()).toString(),
                 action.sliced(second + 1).toString()};
}

PreviewAction parseSystem(QStringView action)
{
    // Only the field up to the next colon is read, so "system:quit:extra" still means quit.
    if (const auto keyword = systemKeyword(fieldAt(action, systemPrefix.size())))
        return System{*keyword};
    return Ignored{};
}

PreviewAction parseComponent(QStringView action)
{
    const qsizetype second = action.indexOf(u':', componentPrefix.size());
    if (second < 0)
        return Ignored{};
    // The identifier field ends at the next colon, so anything after the identifier is ignored.
    const QStringView id = fieldAt(action, second + 1);
    if (!isCanonicalUuidText(id))
        return Ignored{};
    const auto verb =
        componentVerb(action.sliced(componentPrefix.size(), second - componentPrefix.size()));
    if (!verb)
        return Ignored{};
    return Component{*verb, uuidFromCanonicalText(id)};
}

PreviewAction parseNavigation(QStringView action)
{
    // These names are compared exactly, letter case included.
    if (action == u"next" || action == u"next_screen")
        return Next{};
    if (action == u"previous" || action == u"previous_screen")
        return Previous{};
    // A text starting with "screen_" that is not a number is ignored and never tried as an
    // identifier.
    if (action.startsWith(screenPrefix)) {
        if (const auto number = screenNumber(action))
            return ScreenIndex{*number};
        return Ignored{};
    }
    if (isCanonicalUuidText(action))
        return ScreenId{uuidFromCanonicalText(action)};
    return Ignored{};
}

} // namespace

PreviewAction parsePreviewAction(QStringView action)
{
    // Prefixes are checked before navigation, so "alert:", "system:" and "component:" texts are
    // never read as screen targets.
    if (action.startsWith(alertPrefix))
        return parseAlert(action);
    if (action.startsWith(systemPrefix))
        return parseSystem(action);
    if (action.startsWith(componentPrefix))
        return parseComponent(action);
    return parseNavigation(action);
}

QString playbackCommand(ComponentVerb verb)
{
    // Only the four playback verbs map to a command; show, hide, toggleVisibility and focus give
    // empty text.
    switch (verb) {
    case ComponentVerb::play:
        return QStringLiteral("play");
    case ComponentVerb::pause:
        return QStringLiteral("pause");
    case ComponentVerb::stop:
        return QStringLiteral("stop");
    case ComponentVerb::reset:
        return QStringLiteral("reset");
    case ComponentVerb::show:
    case ComponentVerb::hide:
    case ComponentVerb::toggleVisibility:
    case ComponentVerb::focus:
        break;
    }
    return {};
}
