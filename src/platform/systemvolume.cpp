#include "platform/systemvolume.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>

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
    for (qsizetype percent = text.indexOf('%'); percent >= 0;
         percent = text.indexOf('%', percent + 1)) {
        qsizetype begin = percent;
        while (begin > 0 && isDigit(text[begin - 1]))
            --begin;
        if (begin == percent || percent - begin > 6)
            continue;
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

} // namespace

SystemVolume::SystemVolume(std::shared_ptr<ProcessRunner> runner) : m_runner(std::move(runner)) {}

std::optional<int> SystemVolume::parseWpctlVolume(QByteArrayView output)
{
    // "Volume: 0.40" or "Volume: 0.40 [MUTED]"; 1.00 is 100 %.
    const QByteArrayView label = "Volume: ";
    const qsizetype at = output.indexOf(label);
    if (at < 0)
        return std::nullopt;
    qsizetype end = at + label.size();
    while (end < output.size() && (isDigit(output[end]) || output[end] == '.'))
        ++end;
    const QByteArrayView number = output.sliced(at + label.size(), end - at - label.size());
    if (number.isEmpty() || !isDigit(number.front()) || !isDigit(number.back()) ||
        (end < output.size() && output[end] != ' ' && output[end] != '\n'))
        return std::nullopt;
    bool ok = false;
    const double fraction = number.toByteArray().toDouble(&ok);
    if (!ok || !std::isfinite(fraction) || fraction > 100.0)
        return std::nullopt;
    return int(std::lround(fraction * 100.0));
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
    std::array<Backend, 3> order{Backend::wpctl, Backend::pactl, Backend::amixer};
    if (m_last)
        std::rotate(order.begin(), std::find(order.begin(), order.end(), *m_last),
                    std::find(order.begin(), order.end(), *m_last) + 1);
    for (const Backend backend : order) {
        const QString program = m_runner->findExecutable(programName(backend));
        if (program.isEmpty())
            continue;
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
        std::optional<int> current;
        switch (backend) {
        case Backend::wpctl:
            if (const auto out = m_runner->run(program, {QStringLiteral("get-volume"), wpctlSink}))
                current = parseWpctlVolume(*out);
            break;
        case Backend::pactl:
            if (const auto out =
                    m_runner->run(program, {QStringLiteral("get-sink-volume"), pactlSink}))
                current = parsePactlVolume(*out);
            break;
        case Backend::amixer:
            if (const auto out = m_runner->run(
                    program, {QStringLiteral("-M"), QStringLiteral("sget"), amixerControl}))
                current = parseAmixerVolume(*out);
            break;
        }
        // The first command failed: the next tool may do better.
        if (!current)
            return std::nullopt;
        const int target = std::clamp(*current + delta, 0, 100);
        const QString percent = QString::number(target) + u'%';
        switch (backend) {
        case Backend::wpctl: {
            const bool set = m_runner
                                 ->run(program, {QStringLiteral("set-volume"), wpctlSink,
                                                 QString::number(target / 100.0, 'f', 2)})
                                 .has_value();
            return m_runner
                       ->run(program, {QStringLiteral("set-mute"), wpctlSink, QStringLiteral("0")})
                       .has_value() &&
                   set;
        }
        case Backend::pactl: {
            const bool set =
                m_runner->run(program, {QStringLiteral("set-sink-volume"), pactlSink, percent})
                    .has_value();
            return m_runner
                       ->run(program,
                             {QStringLiteral("set-sink-mute"), pactlSink, QStringLiteral("0")})
                       .has_value() &&
                   set;
        }
        case Backend::amixer:
            return m_runner
                ->run(program, {QStringLiteral("-M"), QStringLiteral("sset"), amixerControl,
                                percent, QStringLiteral("unmute")})
                .has_value();
        }
        return false;
    });
}

bool SystemVolume::toggleMute()
{
    return withBackend([&](Backend backend, const QString &program) -> std::optional<bool> {
        QStringList arguments;
        switch (backend) {
        case Backend::wpctl:
            arguments = {QStringLiteral("set-mute"), wpctlSink, QStringLiteral("toggle")};
            break;
        case Backend::pactl:
            arguments = {QStringLiteral("set-sink-mute"), pactlSink, QStringLiteral("toggle")};
            break;
        case Backend::amixer:
            arguments = {QStringLiteral("sset"), amixerControl, QStringLiteral("toggle")};
            break;
        }
        if (!m_runner->run(program, arguments))
            return std::nullopt;
        return true;
    });
}
