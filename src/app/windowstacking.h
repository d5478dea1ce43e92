#pragma once

class QWidget;

// How the window manager stacks the application's windows. On X11 this goes through the window
// manager's own records (ICCCM and EWMH properties); elsewhere nothing is known and nothing
// changes.
namespace WindowStacking {

// Asks the window manager to keep `window` above `owner` (its WM_TRANSIENT_FOR), or, without an
// owner, to stack it on its own. Qt names a hidden leader window there whenever `window` is
// shown, so this is repeated after every show.
void keepAbove(QWidget *window, const QWidget *owner);

// Whether a window the window manager stacks above `window` overlaps it.
bool isCovered(const QWidget *window);

} // namespace WindowStacking
