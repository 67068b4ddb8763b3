#include "focus_arrivals.h"

#include <QGuiApplication>
#include <QWindow>

#include "x11_replies.h"

#include <cstdlib>

// The X server tells every client that asks of the focus moving into a window, in the order it moved.
// Qt's own connection hears it too, but the program may look at the desktop before Qt has read those
// events: a connection of the record's own, read before each answer, has them all.
struct FocusArrivals::Record {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = XCB_WINDOW_NONE;
};

namespace {

// A focus that comes to the window, or to one inside it, and not one that follows the pointer over it.
bool focusCameInto(const xcb_generic_event_t& event)
{
    if ((event.response_type & 0x7f) != XCB_FOCUS_IN)
        return false;
    const auto& focusIn = reinterpret_cast<const xcb_focus_in_event_t&>(event);
    return focusIn.detail != XCB_NOTIFY_DETAIL_POINTER && focusIn.detail != XCB_NOTIFY_DETAIL_POINTER_ROOT
           && focusIn.detail != XCB_NOTIFY_DETAIL_NONE;
}

} // namespace

FocusArrivals::FocusArrivals(const QWindow& window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.handle())
        return;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    record = std::make_unique<Record>();
    record->connection = connection;
    record->window = static_cast<xcb_window_t>(window.winId());
    const std::uint32_t focusChanges = XCB_EVENT_MASK_FOCUS_CHANGE;
    xcb_change_window_attributes(connection, record->window, XCB_CW_EVENT_MASK, &focusChanges);
    // The window manager may have given the window the keyboard before the server heard of the record.
    const auto focus = owned(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    had = focus && focus->focus == record->window;
}

FocusArrivals::~FocusArrivals()
{
    if (record)
        xcb_disconnect(record->connection);
}

bool FocusArrivals::windowHadTheKeyboard()
{
    if (!record || had)
        return had;
    // A round trip brings every event that the server sent before it.
    std::free(xcb_get_input_focus_reply(record->connection, xcb_get_input_focus(record->connection), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(record->connection)) {
        had = had || focusCameInto(*event);
        std::free(event);
    }
    return had;
}
