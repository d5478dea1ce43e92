#include "editor/editorwindowfit.h"

#include "components/viewzoom.h"
#include "editor/canvasgeometry.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSize noScreenMaximum(800, 690);
// Room kept for a title bar while the window manager has not yet said how tall its is.
constexpr int titleBarAllowance = 30;
// The editor's window is at least this big where its screen has the room; it outranks the
// smaller limits of the window.
constexpr QSize contentMinimum(800, 768);
constexpr QSize windowMinimum(400, 300);

// What the window's frame adds around its content; before the window manager has framed the
// window, room for a title bar.
QMargins frameMargins(const QWidget *window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    return frame.isNull() ? QMargins(0, titleBarAllowance, 0, 0) : frame;
}

QSize pageWindowSize(const std::optional<KioskScreen> &screen)
{
    return screen ? CanvasGeometry::windowSizeForPage(screen->resolution.width,
                                                      screen->resolution.height)
                  : noScreenMaximum;
}

} // namespace

namespace EditorWindowFit {

// Repeated steps of 0.1 drift off the grid (0.6 becomes 0.5999…, shown as 59 %); every step lands
// back on it.
double zoomAfterStep(double zoom, double step)
{
    // Dividing the whole number of tenths gives the double nearest to each tenth.
    const double stepped = std::round((zoom + step) * 10) / 10;
    return std::clamp(stepped, ViewZoom::smallest, ViewZoom::largest);
}

void updateSizeLimits(QWidget *window, const std::optional<KioskScreen> &screen)
{
    QSize maximum = pageWindowSize(screen);
    QSize minimum = windowMinimum.expandedTo(contentMinimum);
    // The window must fit on its screen: there the canvas scrolls instead.
    if (const QScreen *display = window->screen())
        minimum = minimum.boundedTo(
            display->availableGeometry().marginsRemoved(frameMargins(window)).size());
    maximum = maximum.expandedTo(minimum);
    window->setMinimumSize(minimum);
    window->setMaximumSize(maximum);
    if (window->width() > maximum.width() || window->height() > maximum.height())
        window->resize(window->size().boundedTo(maximum));
}

void fitToPage(QWidget *window, const std::optional<KioskScreen> &screen)
{
    updateSizeLimits(window, screen);
    const QSize wanted = pageWindowSize(screen).expandedTo(window->minimumSize());
    const QScreen *display = window->screen();
    if (!display) {
        window->resize(wanted);
        return;
    }
    window->setGeometry(CanvasGeometry::placeWindow(
        wanted, window->geometry().topLeft(), frameMargins(window), display->availableGeometry()));
}

} // namespace EditorWindowFit
