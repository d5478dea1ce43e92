#pragma once

#include "platform/processrunner.h"

#include <QByteArrayView>

#include <memory>
#include <optional>

// The system's output volume, through whichever of wpctl (PipeWire), pactl (PulseAudio) and
// amixer (ALSA) works here, tried in that order. A tool that is missing, or whose first command
// fails, passes to the next; the last one that worked is tried first from then on. Each command
// gets two seconds. Nothing is guessed: a volume that cannot be read is not changed.
class SystemVolume
{
public:
    enum class Backend
    {
        wpctl,
        pactl,
        amixer
    };

    explicit SystemVolume(
        std::shared_ptr<ProcessRunner> runner = std::make_shared<QProcessRunner>());

    // Reads the volume in percent, adds `delta`, keeps the sum within 0 to 100, sets it and
    // unmutes. Returns whether every command succeeded.
    bool step(int delta);
    // Mutes a sounding output and unmutes a muted one.
    bool toggleMute();

    // The backend that last worked, if any.
    std::optional<Backend> lastBackend() const { return m_last; }

    // The volume in whole percent from each tool's output (over 100 when boosted), or none when
    // the output holds no volume.
    static std::optional<int> parseWpctlVolume(QByteArrayView output);
    static std::optional<int> parsePactlVolume(QByteArrayView output);
    static std::optional<int> parseAmixerVolume(QByteArrayView output);

private:
    struct Commands;
    static const Commands &commands(Backend backend);
    template<class Operation>
    bool withBackend(Operation operation);

    std::shared_ptr<ProcessRunner> m_runner;
    std::optional<Backend> m_last;
};
