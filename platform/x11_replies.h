#pragma once

// What the program's X11 requests share: replies that free themselves, atoms by name, and a screen's root.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
XReply<Reply> owned(Reply* reply)
{
    return XReply<Reply>(reply, &std::free);
}

// XCB_ATOM_NONE when the server has no such atom and none is to be made.
inline xcb_atom_t internAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists = false)
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, onlyIfExists, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The root window of a screen of the connection; XCB_WINDOW_NONE where the server has no such screen.
inline xcb_window_t rootWindowOf(xcb_connection_t* connection, int screenNumber)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}
