/*
 * Tells the X11 window manager, through xcb, how the palettes stack, and asks it how they are
 * stacked. keepAbove sets or removes a window's WM_TRANSIENT_FOR property. isCovered reads the
 * root window's _NET_CLIENT_LIST_STACKING list and compares the window's on-screen area with those
 * of the windows listed after it. Every xcb reply is owned by a Reply, which frees it on any
 * return path. Without xcb support, or when the application has no X11 connection, keepAbove
 * changes nothing and isCovered answers false.
 */
#include "app/windowstacking.h"

#include <QGuiApplication>
#include <QRect>
#include <QWidget>

#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
// Defined only when Qt was built with xcb; every X11 path below is compiled under this macro
// alone.
#define STALLORA_HAS_XCB 1
#endif

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

#ifdef STALLORA_HAS_XCB

// xcb hands its replies to the caller, allocated with malloc, and the caller must free them; this
// deleter lets a unique_ptr do that.
struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Null when the application runs on another platform, which both public functions take as nothing
// to do.
xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Only looks an atom up (only_if_exists is 1), so a name the server has never seen gives
// XCB_ATOM_NONE instead of a new atom; a failed request gives XCB_ATOM_NONE too.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window's area on the root window, or an empty one while it is not viewable.
QRect viewableArea(xcb_connection_t *connection, xcb_window_t window, xcb_window_t root)
{
    const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return {};
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    // The geometry's position is relative to the parent, which may be the window manager's frame,
    // so the origin comes from translating (0, 0) into root coordinates instead.
    const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

#endif

} // namespace

void WindowStacking::keepAbove(QWidget *window, const QWidget *owner)
{
#ifdef STALLORA_HAS_XCB
    xcb_connection_t *connection = x11Connection();
    // winId would create a native window, so a window that has none yet is left alone.
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const auto id = xcb_window_t(window->winId());
    // Qt's own transient parent would put the palette under the owner's window-modal sheets, so
    // the window manager is told directly.
    if (owner && owner->testAttribute(Qt::WA_WState_Created)) {
        const auto ownerId = xcb_window_t(owner->winId());
        // Format 32 with one element: the property holds a single window id.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR,
                            XCB_ATOM_WINDOW, 32, 1, &ownerId);
    } else {
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    // xcb buffers requests; the flush sends the change now instead of whenever the connection is
    // next flushed.
    xcb_flush(connection);
#else
    Q_UNUSED(window);
    Q_UNUSED(owner);
#endif
}

bool WindowStacking::isCovered(const QWidget *window)
{
#ifdef STALLORA_HAS_XCB
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->isVisible() || !window->testAttribute(Qt::WA_WState_Created))
        return false;
    const auto id = xcb_window_t(window->winId());
    // Only the tree's root is used, as the window whose properties hold the stacking list.
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
    if (!tree)
        return false;
    const xcb_window_t root = tree->root;
    const xcb_atom_t stacking = atom(connection, "_NET_CLIENT_LIST_STACKING");
    if (stacking == XCB_ATOM_NONE)
        return false;
    // Reads from offset 0 up to 4096 32-bit units, so at most 4096 windows of the list are seen.
    const Reply<xcb_get_property_reply_t> list(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, stacking, XCB_ATOM_WINDOW, 0, 4096),
        nullptr));
    if (!list || list->format != 32)
        return false;
    const auto *windows = static_cast<const xcb_window_t *>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / int(sizeof(xcb_window_t));
    // Bottom to top: only the windows after this one are above it.
    int index = 0;
    while (index < count && windows[index] != id)
        ++index;
    // A window the window manager does not list, such as one it does not manage, counts as
    // uncovered.
    if (index == count)
        return false;
    // A window that is not viewable gets an empty area, which intersects nothing. For a list [a,
    // p, b] with p the palette, only b is compared.
    const QRect own = viewableArea(connection, id, root);
    for (int above = index + 1; above < count; ++above)
        if (own.intersects(viewableArea(connection, windows[above], root)))
            return true;
    return false;
#else
    Q_UNUSED(window);
    return false;
#endif
}
