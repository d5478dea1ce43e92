/*
 * Drives the system output volume by running command-line mixers through a ProcessRunner.
 * withBackend lines up the three tools, with the last one that worked first, and skips any whose
 * executable is not found. It hands each remaining tool to an operation that returns nothing to
 * pass on to the next tool, or a success flag to stop. commands supplies each tool's argument
 * lists and output parser. step reads, parses, clamps, sets and unmutes, while toggleMute only
 * toggles. The only state kept between calls is the backend that last answered.
 */
#include "platform/systemvolume.h"

#include <QString>

#include <algorithm>
#include <array>

namespace {

const QString wpctlSink = QStringLiteral("@DEFAULT_AUDIO_SINK@");
const QString pactlSink = QStringLiteral("@DEFAULT_SINK@");
const QString amixerControl = QStringLiteral("Master");

QString programName(SystemVolume::Backend backend)
{
    switch (backend) {
    case SystemVolume::Backend::wpctl:
        return QStringLiteral("wpctl");
    case SystemVolume::Backend::pactl:
        return QStringLiteral("pactl");
    case SystemVolume::Backend::amixer:
        return QStringLiteral("amixer");
    }
    return {};
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The first "NN%" (or "[NN%]" when `bracketed`) of the text that stands on its own: after a
// space, a tab or the start (or after "[" and before "]").
std::optional<int> firstPercent(QByteArrayView text, bool bracketed)
{
    // Tries each '%' in turn and walks back over the digits before it. A '%' with no digits, or
    // with more than six, is skipped, which also keeps the value within int range.
    for (qsizetype percent = text.indexOf('%'); percent >= 0;
         percent = text.indexOf('%', percent + 1)) {
        qsizetype begin = percent;
        while (begin > 0 && isDigit(text[begin - 1]))
            --begin;
        if (begin == percent || percent - begin > 6)
            continue;
        // Example: in "front-left: 32768 /  50% /" the digits 50 follow a space and give 50. With
        // bracketed set, "Playback 45 [70%] [on]" gives 70, because it sits between "[" and "]".
        // An unframed "x50%" is passed over.
        const bool framed = bracketed
                                ? begin > 0 && text[begin - 1] == '[' &&
                                      percent + 1 < text.size() && text[percent + 1] == ']'
                                : begin == 0 || text[begin - 1] == ' ' || text[begin - 1] == '\t';
        if (!framed)
            continue;
        int value = 0;
        for (qsizetype i = begin; i < percent; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    }
    return std::nullopt;
}

// 0 to 100 percent as wpctl's fraction: "0.05", "1.00".
QString fractionText(int percent)
{
    // Gives three digits around a point, so the input must be 0 to 999; step clamps it to 0..100.
    // Example: 5 gives "0.05", 40 gives "0.40" and 100 gives "1.00".
    const char16_t text[4] = {char16_t(u'0' + percent / 100), u'.',
                              char16_t(u'0' + percent / 10 % 10), char16_t(u'0' + percent % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 4);
}

} // namespace

// Each tool's commands; the lists are built once.
struct SystemVolume::Commands
{
    QStringList read;
    // Turns the read command's output into a percent. set builds the arguments for a target, and
    // unmute is empty where set already unmutes.
    std::optional<int> (*parse)(QByteArrayView output);
    QStringList (*set)(int percent);
    QStringList unmute;
    QStringList toggle;
};

const SystemVolume::Commands &SystemVolume::commands(Backend backend)
{
    // Function-local statics: each tool's lists are built on first use and shared by every later
    // call.
    static const Commands wpctl{
        {QStringLiteral("get-volume"), wpctlSink},
        &SystemVolume::parseWpctlVolume,
        [](int percent) {
            return QStringList{QStringLiteral("set-volume"), wpctlSink, fractionText(percent)};
        },
        {QStringLiteral("set-mute"), wpctlSink, QStringLiteral("0")},
        {QStringLiteral("set-mute"), wpctlSink, QStringLiteral("toggle")},
    };
    static const Commands pactl{
        {QStringLiteral("get-sink-volume"), pactlSink},
        &SystemVolume::parsePactlVolume,
        [](int percent) {
            return QStringList{QStringLiteral("set-sink-volume"), pactlSink,
                               QString::number(percent) + u'%'};
        },
        {QStringLiteral("set-sink-mute"), pactlSink, QStringLiteral("0")},
        {QStringLiteral("set-sink-mute"), pactlSink, QStringLiteral("toggle")},
    };
    // amixer's set command carries "unmute" itself, so its unmute list stays empty and step sends
    // no second command.
    static const Commands amixer{
        {QStringLiteral("-M"), QStringLiteral("sget"), amixerControl},
        &SystemVolume::parseAmixerVolume,
        [](int percent) {
            return QStringList{QStringLiteral("-M"), QStringLiteral("sset"), amixerControl,
                               QString::number(percent) + u'%', QStringLiteral("unmute")};
        },
        {},
        {QStringLiteral("sset"), amixerControl, QStringLiteral("toggle")},
    };
    // Any value not listed falls through to amixer.
    switch (backend) {
    case Backend::wpctl:
        return wpctl;
    case Backend::pactl:
        return pactl;
    case Backend::amixer:
        break;
    }
    return amixer;
}

SystemVolume::SystemVolume(std::shared_ptr<ProcessRunner> runner) : m_runner(std::move(runner)) {}

std::optional<int> SystemVolume::parseWpctlVolume(QByteArrayView output)
{
    // "Volume: 0.40" or "Volume: 0.40 [MUTED]"; 1.00 is 100 %. Read as a decimal fraction and
    // rounded half up to whole percent, without going through a binary floating point number.
    const QByteArrayView label = "Volume: ";
    const qsizetype at = output.indexOf(label);
    if (at < 0)
        return std::nullopt;
    qsizetype i = at + label.size();
    int percent = 0;
    qsizetype wholeDigits = 0;
    // Allows at most three whole digits, so a runaway number is refused and the result stays below
    // 100000.
    for (; i < output.size() && isDigit(output[i]); ++i) {
        if (++wholeDigits > 3)
            return std::nullopt;
        percent = percent * 10 + (output[i] - '0');
    }
    if (wholeDigits == 0)
        return std::nullopt;
    // The whole part in percent. Then the first decimal adds tens, the second adds units and the
    // third rounds up at 5 or more; later decimals are read but ignored. Example: "0.455" gives 0
    // + 40 + 5 + 1 = 46, and "1.5" gives 150.
    percent *= 100;
    if (i < output.size() && output[i] == '.') {
        ++i;
        qsizetype decimals = 0;
        for (; i < output.size() && isDigit(output[i]); ++i, ++decimals) {
            const int digit = output[i] - '0';
            if (decimals == 0)
                percent += digit * 10;
            else if (decimals == 1)
                percent += digit;
            else if (decimals == 2 && digit >= 5)
                ++percent;
        }
        // A point with no digit after it is not a volume.
        if (decimals == 0)
            return std::nullopt;
    }
    // Only a space, a newline or the end may follow, so "0.40 [MUTED]" reads as 40 but "0.40x"
    // reads as nothing.
    if (i < output.size() && output[i] != ' ' && output[i] != '\n')
        return std::nullopt;
    return percent;
}

std::optional<int> SystemVolume::parsePactlVolume(QByteArrayView output)
{
    // "Volume: front-left: 32768 /  50% / -18.06 dB,   front-right: ..."
    return firstPercent(output, false);
}

std::optional<int> SystemVolume::parseAmixerVolume(QByteArrayView output)
{
    // "  Front Left: Playback 45 [70%] [on]"
    return firstPercent(output, true);
}

template<class Operation>
bool SystemVolume::withBackend(Operation operation)
{
    // Example: with pactl last, the rotate gives pactl, wpctl, amixer; with amixer last, it gives
    // amixer, wpctl, pactl. The other tools keep their relative order.
    std::array<Backend, 3> order{Backend::wpctl, Backend::pactl, Backend::amixer};
    if (m_last)
        std::rotate(order.begin(), std::find(order.begin(), order.end(), *m_last),
                    std::find(order.begin(), order.end(), *m_last) + 1);
    for (const Backend backend : order) {
        const QString program = m_runner->findExecutable(programName(backend));
        if (program.isEmpty())
            continue;
        // Any returned value ends the search and makes this tool the last one, even when the value
        // is false.
        if (const std::optional<bool> result = operation(backend, program)) {
            m_last = backend;
            return *result;
        }
    }
    return false;
}

bool SystemVolume::step(int delta)
{
    return withBackend([&](Backend backend, const QString &program) -> std::optional<bool> {
        const Commands &tool = commands(backend);
        std::optional<int> current;
        if (const std::optional<QByteArray> output = m_runner->run(program, tool.read))
            current = tool.parse(*output);
        // The first command failed: the next tool may do better.
        if (!current)
            return std::nullopt;
        // Example: 98 plus 5 gives 100; 3 minus 10 gives 0.
        const int target = std::clamp(*current + delta, 0, 100);
        const bool set = m_runner->run(program, tool.set(target)).has_value();
        // amixer unmutes in the same command.
        if (tool.unmute.isEmpty())
            return set;
        // The unmute runs even when the set failed, and the result is true only when both
        // succeeded.
        return m_runner->run(program, tool.unmute).has_value() && set;
    });
}

bool SystemVolume::toggleMute()
{
    return withBackend([&](Backend backend, const QString &program) -> std::optional<bool> {
        // A failed toggle passes to the next tool, so toggleMute returns false only when no tool
        // toggled.
        if (!m_runner->run(program, commands(backend).toggle))
            return std::nullopt;
        return true;
    });
}
