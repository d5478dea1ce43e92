#pragma once

#include <QString>
#include <QStringView>
#include <QUuid>

#include <variant>

// What a preview button or image asks for, read from its action string:
//   "alert:" title ":" message            (the message keeps any further colons)
//   "system:" keyword [":" ...]           (print, quit, volume_up, volume_down, mute_toggle,
//                                          open_url; exact case)
//   "component:" keyword ":" id [":" ...] (keyword in any ASCII case, "_" anywhere)
//   "next", "next_screen", "previous", "previous_screen"
//   "screen_" index                       (every "screen_" removed once, then a signed decimal)
//   a screen's id
// Anything else, or any of these malformed, is Ignored. Reading is linear in the length.
namespace PreviewActions {

struct Alert
{
    QString title;
    QString message;
    bool operator==(const Alert &) const = default;
};

enum class SystemKeyword
{
    print,
    quit,
    volumeUp,
    volumeDown,
    muteToggle,
    openUrl
};

struct System
{
    SystemKeyword keyword;
    bool operator==(const System &) const = default;
};

enum class ComponentVerb
{
    play,
    pause,
    stop,
    reset,
    show,
    hide,
    toggleVisibility,
    focus
};

struct Component
{
    ComponentVerb verb;
    QUuid target;
    bool operator==(const Component &) const = default;
};

struct Next
{
    bool operator==(const Next &) const = default;
};

struct Previous
{
    bool operator==(const Previous &) const = default;
};

// May be negative or past the last screen: only the screens at hand tell.
struct ScreenIndex
{
    qint64 index;
    bool operator==(const ScreenIndex &) const = default;
};

struct ScreenId
{
    QUuid id;
    bool operator==(const ScreenId &) const = default;
};

struct Ignored
{
    bool operator==(const Ignored &) const = default;
};

} // namespace PreviewActions

using PreviewAction =
    std::variant<PreviewActions::Alert, PreviewActions::System, PreviewActions::Component,
                 PreviewActions::Next, PreviewActions::Previous, PreviewActions::ScreenIndex,
                 PreviewActions::ScreenId, PreviewActions::Ignored>;

PreviewAction parsePreviewAction(QStringView action);

// The playback command a video component understands for `verb` ("play", "pause", "stop",
// "reset"), or an empty text for the verbs that are not playback.
QString playbackCommand(PreviewActions::ComponentVerb verb);
