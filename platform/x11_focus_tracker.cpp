#include "x11_focus_tracker.h"

#include "focus_return_rule.h"
#include "x11_replies.h"

#include <QCoreApplication>
#include <QInputEvent>
#include <QPointer>

#include <xcb/xcbext.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

// The screen that Qt opened, from the same DISPLAY.
int screenNumber()
{
    int display = 0;
    int screen = 0;
    char* host = nullptr;
    if (!xcb_parse_display(nullptr, &host, &display, &screen))
        screen = 0;
    std::free(host);
    return screen;
}

// The echo's property, on the tracker's own window: any atom the server has from its start serves, and
// needs no round trip to name.
constexpr xcb_atom_t EchoProperty = XCB_ATOM_INTEGER;

QPointer<X11FocusTracker> theTracker;

// A close changes its window's WM_STATE a few times, and the window manager may change those of the
// windows left: enough to reach back to the close a reading serves.
constexpr std::size_t KeptWithdrawals = 16;

} // namespace

X11FocusTracker& X11FocusTracker::of(xcb_connection_t* connection)
{
    if (!theTracker)
        theTracker = new X11FocusTracker(connection);
    return *theTracker;
}

// The atoms are asked for here and their replies taken as they come in with the events: nothing waits for
// them before the first frame. The echo window is never mapped, and no other program has a use for it.
X11FocusTracker::X11FocusTracker(xcb_connection_t* connection)
    : QObject(QCoreApplication::instance()), xconnection(connection),
      rootWindow(rootWindowOf(connection, screenNumber())), echoWindow(xcb_generate_id(connection))
{
    const std::uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(connection, 0, echoWindow, rootWindow, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    const std::string names[] = {"_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK", "WM_S" + std::to_string(screenNumber()),
                                 "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE"};
    static_assert(std::size(names) == AtomCount);
    for (std::size_t i = 0; i < std::size(names); ++i)
        atomCookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(names[i].size()), names[i].c_str());
    hearPressesAnywhere();
    startEcho = static_cast<std::uint16_t>(
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, echoWindow, EchoProperty, XCB_ATOM_INTEGER, 32, 0, nullptr)
            .sequence);
    xcb_flush(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
}

// Takes the atoms' replies once the last is in, as it is once any event that came after it is heard.
bool X11FocusTracker::atomsIn()
{
    if (atomsTaken)
        return true;
    void* last = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (!xcb_poll_for_reply(xconnection, atomCookies[AtomCount - 1].sequence, &last, &error))
        return false;
    std::free(error);
    takeAtoms(static_cast<xcb_intern_atom_reply_t*>(last));
    return true;
}

const FocusAtoms& X11FocusTracker::atoms()
{
    if (!atomsIn())
        takeAtoms(xcb_intern_atom_reply(xconnection, atomCookies[AtomCount - 1], nullptr));
    return interned;
}

// With the last reply taken, the others are in.
void X11FocusTracker::takeAtoms(xcb_intern_atom_reply_t* lastReply)
{
    const auto last = owned(lastReply);
    xcb_atom_t found[AtomCount];
    for (std::size_t i = 0; i + 1 < AtomCount; ++i) {
        const auto reply = owned(xcb_intern_atom_reply(xconnection, atomCookies[i], nullptr));
        found[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    found[AtomCount - 1] = last ? last->atom : xcb_atom_t{XCB_ATOM_NONE};
    interned = {found[0], found[1], found[2], found[3], found[4], found[5]};
    atomsTaken = true;
    for (const auto& [atom, time] : rootChangesBeforeAtoms) {
        if (atom == interned.activeWindow)
            lastActiveChange = time;
    }
    rootChangesBeforeAtoms.clear();
}

// Every press of a key or button on the desktop, whichever program it goes to, comes as a raw event to
// a client that asks for them on the root (X input 2.1 on): a user at work in another program is heard
// (without it: other_program_keeps_focus.sh --at-once under openbox over 20 ms, in at_once_table.sh).
// Asked for as the tracker is made, before the first window maps: asked for only then, over a link of
// 100 ms each way the ask reached the server after a click of the user's 0.1 s after the main window
// showed, which went unheard (other_program_keeps_focus_at_once_as_it_shows_under_openbox_over_100_ms).
// Qt asked for the extension's answer as the application was made, so it is in, and this waits for nothing.
void X11FocusTracker::hearPressesAnywhere()
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(xconnection, &xcb_input_id);
    if (!extension || !extension->present)
        return;
    inputExtension = extension->major_opcode;
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } presses{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
              XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
    xcb_input_xi_select_events(xconnection, rootWindow, 1, &presses.head);
    xcb_flush(xconnection);
}

void X11FocusTracker::add(Listener& listener)
{
    listeners.push_back(&listener);
}

void X11FocusTracker::remove(Listener& listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), &listener), listeners.end());
    for (Pending& reading : pending) {
        if (reading.listener != &listener)
            continue;
        reading.listener = nullptr;
        xcb_discard_reply(xconnection, reading.reading.focus.sequence);
        if (reading.reading.active.sequence)
            xcb_discard_reply(xconnection, reading.reading.active.sequence);
    }
}

void X11FocusTracker::read(Listener& listener, bool withActiveWindow)
{
    KeyboardReading reading{.focus = xcb_get_input_focus(xconnection)};
    if (withActiveWindow)
        reading.active = xcb_get_property(xconnection, 0, rootWindow, atoms().activeWindow, XCB_ATOM_WINDOW, 0, 1);
    const xcb_void_cookie_t echo =
        xcb_change_property(xconnection, XCB_PROP_MODE_APPEND, echoWindow, EchoProperty, XCB_ATOM_INTEGER, 32, 0, nullptr);
    pending.push_back({reading, static_cast<std::uint16_t>(echo.sequence), &listener});
    xcb_flush(xconnection);
}

std::uint32_t X11FocusTracker::firstWithdrawalFrom(std::uint32_t time) const
{
    const auto first = std::find_if(withdrawals.begin(), withdrawals.end(),
                                    [time](std::uint32_t withdrawal) { return !before(withdrawal, time); });
    return first == withdrawals.end() ? 0 : *first;
}

void X11FocusTracker::inputAt(std::uint32_t time)
{
    if (time != XCB_CURRENT_TIME && before(lastInputTime, time))
        lastInputTime = time;
}

// The echo's event carries the sequence of the request that made it.
void X11FocusTracker::echoCame(const xcb_property_notify_event_t& event)
{
    if (!startTime && event.sequence == startEcho) {
        startTime = event.time;
        return;
    }
    const auto echo = std::find_if(pending.begin(), pending.end(),
                                   [&event](const Pending& reading) { return reading.echo == event.sequence; });
    if (echo == pending.end())
        return;
    const Pending came = *echo;
    pending.erase(pending.begin(), std::next(echo));
    if (came.listener)
        came.listener->readingCame(came.reading, {.reading = event.time, .activeChanged = lastActiveChange,
                                                 .userPressed = lastPressAnywhere});
}

// The root's active window is the tracker's alone: Qt has no use for it, and would otherwise take the
// time of the user's click on another program for its own clock. So is the echo, whose time is the
// program's own.
bool X11FocusTracker::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The replies are taken with the first event that comes after them, so that the user's presses are
    // heard from as soon as can be, with no wait.
    atomsIn();
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto& change = *reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change.window == echoWindow) {
            echoCame(change);
            return true;
        }
        // A window manager withdraws a window that closed by changing or taking away its WM_STATE, and
        // hands the keyboard on in the same turn.
        if (change.window != rootWindow) {
            if (atomsIn() && change.atom == interned.windowManagerState) {
                withdrawals.push_back(change.time);
                if (withdrawals.size() > KeptWithdrawals)
                    withdrawals.pop_front();
            }
            break;
        }
        if (!atomsIn()) {
            rootChangesBeforeAtoms.emplace_back(change.atom, change.time);
            break;
        }
        if (change.atom != interned.activeWindow)
            break;
        lastActiveChange = change.time;
        for (Listener* listener : std::vector(listeners))
            listener->activeWindowChanged();
        return true;
    }
    case XCB_CLIENT_MESSAGE: {
        // A window closed by its frame's button: the window manager passes on the time of the click.
        const auto& sent = *reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (atomsIn() && sent.format == 32 && sent.type == interned.protocols && sent.data.data32[0] == interned.deleteWindow)
            inputAt(sent.data.data32[1]);
        break;
    }
    case XCB_GE_GENERIC: {
        // The raw presses are the tracker's own: Qt asked for none.
        const auto& generic = *reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        if (!inputExtension || generic.extension != inputExtension
            || (generic.event_type != XCB_INPUT_RAW_KEY_PRESS && generic.event_type != XCB_INPUT_RAW_BUTTON_PRESS))
            break;
        const auto time = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event)->time;
        if (before(lastPressAnywhere, time))
            lastPressAnywhere = time;
        return true;
    }
    case XCB_FOCUS_IN:
    case XCB_UNMAP_NOTIFY:
        for (Listener* listener : std::vector(listeners))
            listener->heard(*event);
        break;
    }
    return false;
}

// Keys and clicks as Qt hands them on, whichever of the server's ways they came by; their time stamp is
// the server's.
bool X11FocusTracker::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: // a key that a shortcut takes comes by this alone
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (event->spontaneous())
            inputAt(static_cast<std::uint32_t>(static_cast<const QInputEvent*>(event)->timestamp()));
        break;
    default:
        break;
    }
    return false;
}
