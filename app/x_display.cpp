/*
 * Connects to an X server to learn whether it answers, and reads one root window property before
 * disconnecting.
 */
#include "x_display.h"

#include "x11_replies.h"

namespace {

// The root window's AT_SPI_BUS, which the accessibility bus launcher sets to its bus's address.
std::string accessibilityBusOnRoot(xcb_connection_t* connection, int screenNumber)
{
    const xcb_window_t root = rootWindowOf(connection, screenNumber);
    const xcb_atom_t atom = internAtom(connection, "AT_SPI_BUS", true);
    if (atom == XCB_ATOM_NONE || root == XCB_WINDOW_NONE)
        return {};
    // The length counts 32-bit units, so at most 4096 bytes are read.
    const auto property = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom, XCB_ATOM_STRING, 0, 1024), nullptr));
    if (!property)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(property.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
}

} // namespace

XDisplayProbe xDisplayProbe(std::string& accessibilityBus)
{
    // The string is held by reference: it must outlive the probe, and stays unchanged when no
    // server answers.
    return [&accessibilityBus](const std::string& display) {
        int screenNumber = 0;
        xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
        // xcb_connect never returns null, even on failure, so the disconnect is needed either way.
        const bool answers = xcb_connection_has_error(connection) == 0;
        if (answers)
            accessibilityBus = accessibilityBusOnRoot(connection, screenNumber);
        xcb_disconnect(connection);
        return answers;
    };
}
