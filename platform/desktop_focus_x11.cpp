#include "desktop_focus.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include "x11_replies.h"

#include <cstdlib>
#include <optional>

namespace {

// The window that the window manager names active on the root window (none is 0), or nothing when no
// window manager that names one runs.
std::optional<xcb_window_t> activeWindow(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t active = internAtom(connection, "_NET_ACTIVE_WINDOW", true);
    if (active == XCB_ATOM_NONE)
        return std::nullopt;
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, active, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// The root window of the screen that the program's windows are on.
xcb_window_t rootWindow(xcb_connection_t* connection)
{
    for (const QWindow* window : QGuiApplication::allWindows()) {
        if (!window->handle())
            continue;
        const auto tree = owned(xcb_query_tree_reply(
            connection, xcb_query_tree(connection, static_cast<xcb_window_t>(window->winId())), nullptr));
        if (tree)
            return tree->root;
    }
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

const QWindow* programWindow(xcb_window_t id)
{
    for (const QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() && window->winId() == id)
            return window;
    }
    return nullptr;
}

// Whether another program's window is on screen and one that a window manager hands the keyboard to.
// Window managers give the keyboard to a window of their own (unmanaged, off screen) while no window
// has it; a window that has gone has the keyboard of nobody. Errors come back here, not to Qt's log.
bool shownManagedWindow(xcb_connection_t* connection, xcb_window_t id)
{
    xcb_generic_error_t* error = nullptr;
    const auto attributes = owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, id), &error));
    std::free(error);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect;
}

} // namespace

// The window manager's word comes first: the window with the input focus may be one of its own while no
// window is active. Without a window manager that names the active window, the input focus is all there is.
DesktopFocus desktopFocus()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = rootWindow(connection);
    xcb_window_t holder = XCB_WINDOW_NONE;
    if (const auto active = activeWindow(connection, root)) {
        holder = *active;
    } else {
        const auto focus = owned(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        if (focus && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT && focus->focus != root)
            holder = focus->focus;
    }
    if (holder == XCB_WINDOW_NONE)
        return {DesktopFocus::Holder::NoWindow};
    if (const QWindow* window = programWindow(holder))
        return {window->isVisible() ? DesktopFocus::Holder::ThisProgram : DesktopFocus::Holder::NoWindow};
    if (!shownManagedWindow(connection, holder))
        return {DesktopFocus::Holder::NoWindow};
    return {DesktopFocus::Holder::OtherProgram, holder};
}
