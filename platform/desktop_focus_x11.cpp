#include "desktop_focus.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include "x11_focus_tracker.h"
#include "x11_replies.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// A window property that holds one window; none when it is not set.
xcb_window_t windowIn(xcb_get_property_reply_t* reply)
{
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || xcb_get_property_value_length(reply) != 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
}

// A focus that comes to the window, and not one that follows the pointer over it.
bool focusCameInto(const xcb_focus_in_event_t& event, xcb_window_t window)
{
    return event.event == window && event.detail != XCB_NOTIFY_DETAIL_POINTER
           && event.detail != XCB_NOTIFY_DETAIL_POINTER_ROOT && event.detail != XCB_NOTIFY_DETAIL_NONE;
}

// One window's listener, fed by the program's tracker in the server's order. As it is made, just after
// the window's mapping or the close of the box over it went out, it takes the time of the user's last key
// or click in the program, which the ask serves, and reads the input focus with an echo behind it. Where
// the user has pressed nothing in the program, the ask serves the program's start, the time of the
// tracker's making: the echo comes back a round trip after the mapping, and over a link of 100 ms each way
// a click on another program 0.1 s after the main window showed came before it and was asked past
// (without it: other_program_keeps_focus_at_once_as_it_shows_under_openbox_over_100_ms). Until the window
// is on screen it only hears the focus come into the window (without it:
// other_program_keeps_focus_under_openbox_over_20_ms) and the window's unmapping, and nothing waits
// before the first frame. From then on it reads where the keyboard is at each
// change of the desktop's active window, and takes each reading once its echo comes back: a reading taken
// as an event is handled may be newer than the events still waiting behind it (the window's own focus
// among them).
class X11FocusEvents final : public DesktopFocusEvents, public X11FocusTracker::Listener {
public:
    X11FocusEvents(X11FocusTracker& tracker, QWindow& window, DesktopFocusNews news)
        : tracker(&tracker), connection(tracker.connection()), window(static_cast<xcb_window_t>(window.winId())),
          news(std::move(news)), eventServed(tracker.lastInput())
    {
        tracker.add(*this);
        // The reading goes out now, ahead of the window manager's handling of a new window's map (no test
        // fails without it: the guide's workaround table).
        ++readingsOnTheirWay;
        tracker.read(*this, false);
    }

    ~X11FocusEvents() override
    {
        // At the program's end the tracker, and the connection, may have gone first.
        if (!tracker)
            return;
        tracker->remove(*this);
        if (windowManagerCheck.sequence) {
            xcb_discard_reply(connection, windowManagerCheck.sequence);
            xcb_discard_reply(connection, windowManagerSelection.sequence);
        }
    }

    // Whether the window manager is gone is asked with the first reading, and its answer taken before
    // the first ask on it, so that no round trip of its own holds the window up.
    void windowOnScreen() override
    {
        onScreen = true;
        windowManagerCheck = xcb_get_property(connection, 0, tracker->root(), tracker->atoms().windowManagerCheck,
                                              XCB_ATOM_WINDOW, 0, 1);
        windowManagerSelection = xcb_get_selection_owner(connection, tracker->atoms().windowManagerSelection);
        read();
    }

    void readAgain() override
    {
        if (readingsOnTheirWay == 0)
            read();
    }

    // The same message that Qt sends, with the time of the user's key or click that the ask serves, as
    // EWMH has it, instead of that of the last event Qt handled, which may come after the user's click on
    // another program (no test fails without it alone: the guide's workaround table). A window manager that is
    // killed leaves its name and its active window on the root, and Qt goes on asking it; a program under
    // no window manager sets the X input focus itself (without it: focus_after_window_manager_killed and
    // focus_after_window_manager_ended), with the reading's time, which the server refuses when the
    // keyboard has moved since.
    void askForKeyboard(const DesktopFocus& basis, std::uint32_t served) override
    {
        settleWhetherWindowManagerGone();
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = tracker->atoms().activeWindow;
        message.data.data32[0] = 1; // from an application
        message.data.data32[1] = served;
        xcb_send_event(connection, 0, tracker->root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        if (windowManagerGone) {
            // Refused while the window is not viewable; the refusal is not Qt's to print.
            xcb_discard_reply(connection,
                              xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, window, basis.time).sequence);
        }
        xcb_flush(connection);
    }

    void heard(const xcb_generic_event_t& event) override
    {
        switch (event.response_type & 0x7f) {
        case XCB_FOCUS_IN:
            if (focusCameInto(reinterpret_cast<const xcb_focus_in_event_t&>(event), window))
                news.windowGotTheKeyboard();
            break;
        case XCB_UNMAP_NOTIFY:
            // In the server's order, before any reading that came after: Qt tells the window later
            // (without it: new_window_gets_keyboard_under_openbox).
            if (reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window == window)
                news.windowPutAway();
            break;
        }
    }

    void activeWindowChanged() override
    {
        if (onScreen)
            read();
    }

    void readingCame(const KeyboardReading& reading, const ReadingTimes& times) override
    {
        --readingsOnTheirWay;
        if (!began) {
            began = true;
            // The window may have had the keyboard before the ask: the main window below a box that the
            // window manager gave it back to as the box closed.
            const auto focus = owned(xcb_get_input_focus_reply(connection, reading.focus, nullptr));
            servedAt = eventServed ? eventServed : tracker->started();
            news.began(servedAt);
            if (focus && focus->focus == window)
                news.windowGotTheKeyboard();
            return;
        }
        const auto [now, namedActive] = holderIn(reading);
        // A window manager names the window it gave the keyboard to active a moment after (openbox once
        // the window has it): until then the holder got it no later than the reading.
        news.keyboardMoved({.holder = now.holder, .otherWindow = now.otherWindow, .time = times.reading,
                            .since = namedActive ? times.activeChanged : times.reading,
                            .withdrawn = tracker->firstWithdrawalFrom(servedAt), .userPressed = times.userPressed});
    }

private:
    void read()
    {
        ++readingsOnTheirWay;
        tracker->read(*this, true);
    }

    // A window manager that is starting, or replacing another, owns the selection before it names itself
    // on the root; one that ended may have taken its name away, or left it on a window gone.
    void settleWhetherWindowManagerGone()
    {
        if (!windowManagerCheck.sequence)
            return;
        const auto checkReply = owned(xcb_get_property_reply(connection, windowManagerCheck, nullptr));
        const auto owner = owned(xcb_get_selection_owner_reply(connection, windowManagerSelection, nullptr));
        windowManagerCheck = {};
        const xcb_window_t named = windowIn(checkReply.get());
        windowManagerGone = !(owner && owner->owner != XCB_WINDOW_NONE) && (named == XCB_WINDOW_NONE || windowIsGone(named));
    }

    // Which of the program's windows this is: the window itself, another one shown, or one hidden (a
    // box that is closing); nothing for another program's, or for one the program no longer has.
    std::optional<DesktopFocus> programWindow(xcb_window_t id) const
    {
        if (id == window)
            return DesktopFocus{DesktopFocus::Holder::ThisWindow};
        for (const QWindow* shown : QGuiApplication::allWindows()) {
            if (shown->handle() && shown->winId() == id)
                return DesktopFocus{shown->isVisible() ? DesktopFocus::Holder::AnotherOfThisProgram
                                                       : DesktopFocus::Holder::NoWindow};
        }
        return std::nullopt;
    }

    // The input focus comes first: a window manager names the window that the user clicked active only
    // once it has the keyboard (openbox). A window manager's own windows (unmanaged, off screen) hold the
    // keyboard while no window has it, and a window that has gone holds it for nobody. Telling whether
    // another program's window is shown takes one more round trip.
    // Where the keyboard is, and whether the window manager has named its holder active yet.
    std::pair<DesktopFocus, bool> holderIn(const KeyboardReading& reading)
    {
        const auto focusReply = owned(xcb_get_input_focus_reply(connection, reading.focus, nullptr));
        const auto activeReply = owned(xcb_get_property_reply(connection, reading.active, nullptr));
        xcb_window_t focus = focusReply ? focusReply->focus : xcb_window_t{XCB_WINDOW_NONE};
        if (focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == tracker->root())
            focus = XCB_WINDOW_NONE;
        const xcb_window_t active = windowIn(activeReply.get());
        const std::optional<DesktopFocus> ownFocus = focus ? programWindow(focus) : std::nullopt;
        if (ownFocus)
            return {*ownFocus, active == focus};
        const std::optional<DesktopFocus> ownActive = active ? programWindow(active) : std::nullopt;
        const auto focusShown = focus ? askWhetherShown(focus) : xcb_get_window_attributes_cookie_t{};
        const auto activeShown = active && !ownActive && active != focus ? askWhetherShown(active)
                                                                         : xcb_get_window_attributes_cookie_t{};
        if (focus && isShown(focusShown)) {
            if (activeShown.sequence)
                xcb_discard_reply(connection, activeShown.sequence);
            return {{DesktopFocus::Holder::OtherProgram, focus}, active == focus};
        }
        if (ownActive)
            return {*ownActive, true};
        if (activeShown.sequence && isShown(activeShown))
            return {{DesktopFocus::Holder::OtherProgram, active}, true};
        return {{}, true};
    }

    xcb_get_window_attributes_cookie_t askWhetherShown(xcb_window_t id)
    {
        return xcb_get_window_attributes(connection, id);
    }

    // Shown on screen and managed: one that a window manager hands the keyboard to. A window that has
    // gone has the keyboard of nobody; the error comes back here, not to Qt's log.
    bool isShown(xcb_get_window_attributes_cookie_t cookie)
    {
        xcb_generic_error_t* error = nullptr;
        const auto attributes = owned(xcb_get_window_attributes_reply(connection, cookie, &error));
        std::free(error);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect;
    }

    bool windowIsGone(xcb_window_t named)
    {
        xcb_generic_error_t* error = nullptr;
        const auto geometry = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, named), &error));
        std::free(error);
        return !geometry;
    }

    QPointer<X11FocusTracker> tracker;
    xcb_connection_t* connection;
    xcb_window_t window;
    DesktopFocusNews news;
    std::uint32_t eventServed;
    std::uint32_t servedAt = 0;
    bool began = false;
    bool onScreen = false;
    int readingsOnTheirWay = 0;
    xcb_get_property_cookie_t windowManagerCheck{};
    xcb_get_selection_owner_cookie_t windowManagerSelection{};
    bool windowManagerGone = false;
};

} // namespace

namespace {

xcb_connection_t* qtConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void hearDesktopFocus()
{
    if (xcb_connection_t* connection = qtConnection())
        X11FocusTracker::of(connection);
}

std::unique_ptr<DesktopFocusEvents> listenToDesktopFocus(QWindow& window, DesktopFocusNews news)
{
    xcb_connection_t* connection = qtConnection();
    if (!connection || !window.handle())
        return nullptr;
    return std::make_unique<X11FocusEvents>(X11FocusTracker::of(connection), window, std::move(news));
}
