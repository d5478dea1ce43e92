#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class UserDefaults;

// Where the palette windows come back after a relaunch, and the keys their frames are kept under.
// Everything is in Qt's screen coordinates (origin at the top left): an origin is the top-left
// corner of the window's frame, a size is the client area's size.
namespace WindowGeometry {

inline const QString componentLibraryId = QStringLiteral("componentLibrary");
inline const QString inspectorId = QStringLiteral("inspector");

inline constexpr QSize componentLibraryMinimum{202, 150};
inline constexpr QSize componentLibraryDefault{202, 698};
inline constexpr QSize inspectorMinimum{320, 420};
inline constexpr int inspectorFallbackHeight = 520;

// The screens a window may be placed on: their available areas in the platform's order, and the
// area of the main screen (the active window's, else the primary one), if there is any screen.
struct Screens
{
    QList<QRect> available;
    std::optional<QRect> main;
};

// A window as the rules see it: its frame's top-left corner, its client size and the frame's
// margins around the client area (none until the window manager has framed it).
struct Frame
{
    QPoint origin;
    QSize size;
    QMargins margins;

    QSize frameSize() const { return size.grownBy(margins); }
    friend bool operator==(const Frame &, const Frame &) = default;
};

// The inspector's current context: the name its height is kept under and the height it prefers
// when nothing is kept.
struct InspectorContext
{
    QString name;
    std::optional<int> preferredHeight;
};

// What a restore gives: the frame to take and the minimum client size to set, if the window's
// rules have one.
struct Restored
{
    Frame frame;
    std::optional<QSize> minimum;
};

// The stored origin of `windowId`; none when either coordinate is missing or not a number of
// sensible size (text, NaN, infinities, values far off any screen).
std::optional<QPoint> storedOrigin(const UserDefaults &defaults, const QString &windowId);

// `origin` moved so that a frame of `frameSize` lies inside the area of the first screen that
// holds its centre, else inside the main screen's; unchanged without any screen.
QPoint originOnScreen(QPoint origin, QSize frameSize, const Screens &screens);

// The origin that centres a frame of `frameSize` on the main screen's area, kept inside it when
// the frame is larger; the top-left corner of the screen space without any screen.
QPoint centredOnMainScreen(QSize frameSize, const Screens &screens);

// The screen area that holds the frame's centre, else the main one.
std::optional<QRect> screenOf(const Frame &frame, const Screens &screens);

// `frame` given the client size `wanted`, but at least `minimum` and with a frame no taller than
// its screen's area; the top edge stays, then the frame is pulled inside that area.
Frame sized(const Frame &frame, QSize wanted, QSize minimum, const Screens &screens);

// The frame `windowId` comes back to: its stored origin kept on screen (unless `placeOrigin` is
// false, where windows can't be placed), then the size rules of its identifier.
Restored restore(const QString &windowId, const Frame &current, const Screens &screens,
                 const UserDefaults &defaults,
                 const std::optional<InspectorContext> &inspectorContext = std::nullopt,
                 bool placeOrigin = true);

// What the first places of the palettes and the document window are worked out from: the frame
// sizes of the three palettes and the smallest document window frame, and how far a document
// window's toolbar reaches down from the top of its frame (title bar, menu bar and toolbar).
struct StartSizes
{
    QSize library;
    QSize screens;
    QSize inspector;
    QSize documentMinimum;
    int documentChrome = 0;
};

// Frames on one screen area: the palettes' (a height may be cut to fit) and the document
// window's top-left corner.
struct StartLayout
{
    QRect library;
    QRect screens;
    QRect inspector;
    QPoint document;
    // Whether the document window fits between the palettes.
    bool documentBeside = false;
};

// Where the palettes and the document window go while nothing is stored: the component library
// and the screens palette side by side at the left edge, the inspector at the right edge, all
// starting below the strip a document window at the top of the area takes for its menu bar and
// toolbar, so that even a document window as wide as the screen keeps them in view. The document
// window goes between the palettes where it fits, else to the area's top-left corner.
StartLayout startLayout(const QRect &area, const StartSizes &sizes);

// Writes the keys of `windowId` from `frame`: the origin (when `withOrigin`), the component
// library's size, the inspector's height under its context (none without one).
void save(UserDefaults &defaults, const QString &windowId, const Frame &frame,
          const std::optional<QString> &inspectorContext, bool withOrigin = true);

} // namespace WindowGeometry
