#include "desktop_focus.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include "x11_replies.h"

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

namespace {

// The atoms a listener needs, interned together once for the program's life.
struct Atoms {
    xcb_atom_t activeWindow = XCB_ATOM_NONE;
    xcb_atom_t windowManagerCheck = XCB_ATOM_NONE;
    xcb_atom_t windowManagerSelection = XCB_ATOM_NONE;
    xcb_atom_t echo = XCB_ATOM_NONE;
};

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

const Atoms& atoms(xcb_connection_t* connection)
{
    static const Atoms interned = [connection] {
        const std::string names[] = {"_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK",
                                     "WM_S" + std::to_string(screenNumber()), "_ORACULON_FOCUS_ECHO"};
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (std::size_t i = 0; i < std::size(names); ++i)
            cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(names[i].size()), names[i].c_str());
        xcb_atom_t found[std::size(names)];
        for (std::size_t i = 0; i < std::size(names); ++i) {
            const auto reply = owned(xcb_intern_atom_reply(connection, cookies[i], nullptr));
            found[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
        return Atoms{found[0], found[1], found[2], found[3]};
    }();
    return interned;
}

// A window property that holds one window; none when it is not set.
xcb_window_t windowIn(xcb_get_property_reply_t* reply)
{
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || xcb_get_property_value_length(reply) != 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
}

xcb_get_property_cookie_t askForWindowIn(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    return xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
}

// Where the keyboard is, asked of the server in one go: the X input focus and the window that the window
// manager names active on the root (none asked for: sequence 0).
struct Reading {
    xcb_get_input_focus_cookie_t focus;
    xcb_get_property_cookie_t active;
};

// A focus that comes to the window, and not one that follows the pointer over it.
bool focusCameInto(const xcb_focus_in_event_t& event, xcb_window_t window)
{
    return event.event == window && event.detail != XCB_NOTIFY_DETAIL_POINTER
           && event.detail != XCB_NOTIFY_DETAIL_POINTER_ROOT && event.detail != XCB_NOTIFY_DETAIL_NONE;
}

// Listens to the events of Qt's own connection as Qt handles them, in the server's order. Until the
// window is on screen it only hears the focus come into the window (without it:
// other_program_keeps_focus_under_openbox_over_20_ms) and the window's unmapping, and has sent one
// request, for where the keyboard was, whose answer it takes once the window is on screen: nothing waits
// before the first frame. From then on it hears the window manager's active window change on the root too.
// Where the keyboard went is read at each: a reading taken as the event is handled may be newer than the
// events still waiting behind it (the window's own focus among them), so each reading goes out with an
// echo, an empty change of a property of the window's own, and is taken once the echo comes back: every
// event sent before it has been handled by then, and its replies have come in. The echo's time is the
// reading's. No test fails without the echo: the guide's workaround table says why it stays.
class X11FocusEvents final : public DesktopFocusEvents, public QAbstractNativeEventFilter {
public:
    X11FocusEvents(xcb_connection_t* connection, QWindow& window, DesktopFocusNews news)
        : connection(connection), root(rootWindowOf(connection, screenNumber())),
          window(static_cast<xcb_window_t>(window.winId())), news(std::move(news)),
          startFocus(xcb_get_input_focus(connection))
    {
        // The request goes out now, ahead of the window manager's handling of a new window's map (no test
        // fails without it: the guide's workaround table).
        xcb_flush(connection);
        // Qt takes the filter out again as the listener goes, with the window's asking.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11FocusEvents() override
    {
        if (!startTaken)
            xcb_discard_reply(connection, startFocus.sequence);
        if (windowManagerCheck.sequence) {
            xcb_discard_reply(connection, windowManagerCheck.sequence);
            xcb_discard_reply(connection, windowManagerSelection.sequence);
        }
        for (const Reading& reading : readingsAwaitingEcho) {
            xcb_discard_reply(connection, reading.focus.sequence);
            xcb_discard_reply(connection, reading.active.sequence);
        }
    }

    // The input focus alone, as the listening began: a new window's manager may not have named any
    // window active yet.
    DesktopFocus atStart() override
    {
        if (!startTaken) {
            start = holderIn({.focus = startFocus, .active = {}});
            startTaken = true;
        }
        return start;
    }

    // Whether the window manager is gone is asked with the first reading, and its answer taken before
    // the first ask on it, so that no round trip of its own holds the window up.
    void windowOnScreen() override
    {
        atoms = &::atoms(connection);
        windowManagerCheck = askForWindowIn(connection, root, atoms->windowManagerCheck);
        windowManagerSelection = xcb_get_selection_owner(connection, atoms->windowManagerSelection);
        readWithEcho();
    }

    void readAgain() override
    {
        if (readingsAwaitingEcho.empty())
            readWithEcho();
    }

    // The same message that Qt sends, with the reading's time instead of that of the last event handled,
    // which may be the user's click on another program (no window manager tried lets Qt's through where
    // it refuses this one: the guide's workaround table). A window manager that is killed leaves its name
    // and its active window on the root, and Qt goes on asking it; a program under no window manager sets
    // the X input focus itself (without it: focus_after_window_manager_killed and
    // focus_after_window_manager_ended), with the same time, which the server refuses when the keyboard
    // has moved since.
    void askForKeyboard(const DesktopFocus& basis) override
    {
        settleWhetherWindowManagerGone();
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atoms->activeWindow;
        message.data.data32[0] = 1; // from an application
        message.data.data32[1] = basis.time;
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        if (windowManagerGone) {
            // Refused while the window is not viewable; the refusal is not Qt's to print.
            xcb_discard_reply(connection,
                              xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, window, basis.time).sequence);
        }
        xcb_flush(connection);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_IN:
            if (focusCameInto(*reinterpret_cast<const xcb_focus_in_event_t*>(event), window))
                news.windowGotTheKeyboard();
            break;
        case XCB_UNMAP_NOTIFY:
            // In the server's order, before any reading that came after: Qt tells the window later
            // (without it: new_window_gets_keyboard_under_openbox).
            if (reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == window)
                news.windowPutAway();
            break;
        case XCB_PROPERTY_NOTIFY:
            if (atoms)
                propertyChanged(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
            break;
        }
        return false;
    }

private:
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

    Reading askWhereTheKeyboardIs()
    {
        return {xcb_get_input_focus(connection), askForWindowIn(connection, root, atoms->activeWindow)};
    }

    void readWithEcho()
    {
        readingsAwaitingEcho.push_back(askWhereTheKeyboardIs());
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, atoms->echo, XCB_ATOM_INTEGER, 32, 0, nullptr);
        xcb_flush(connection);
    }

    void propertyChanged(const xcb_property_notify_event_t& event)
    {
        if (event.window == root && event.atom == atoms->activeWindow) {
            readWithEcho();
        } else if (event.window == window && event.atom == atoms->echo && !readingsAwaitingEcho.empty()) {
            const Reading reading = readingsAwaitingEcho.front();
            readingsAwaitingEcho.pop_front();
            DesktopFocus now = holderIn(reading);
            now.time = event.time;
            news.keyboardMoved(now);
        }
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
    // keyboard while no window has it, and a window that has gone holds it for nobody. A reading without
    // the active window is of the input focus alone. Telling whether another program's window is shown
    // takes one more round trip.
    DesktopFocus holderIn(const Reading& reading)
    {
        const auto focusReply = owned(xcb_get_input_focus_reply(connection, reading.focus, nullptr));
        const auto activeReply = reading.active.sequence
                                     ? owned(xcb_get_property_reply(connection, reading.active, nullptr))
                                     : owned<xcb_get_property_reply_t>(nullptr);
        xcb_window_t focus = focusReply ? focusReply->focus : xcb_window_t{XCB_WINDOW_NONE};
        if (focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == root)
            focus = XCB_WINDOW_NONE;
        const xcb_window_t active = windowIn(activeReply.get());
        const std::optional<DesktopFocus> ownFocus = focus ? programWindow(focus) : std::nullopt;
        if (ownFocus)
            return *ownFocus;
        const std::optional<DesktopFocus> ownActive = active ? programWindow(active) : std::nullopt;
        const auto focusShown = focus ? askWhetherShown(focus) : xcb_get_window_attributes_cookie_t{};
        const auto activeShown = active && !ownActive && active != focus ? askWhetherShown(active)
                                                                         : xcb_get_window_attributes_cookie_t{};
        if (focus && isShown(focusShown)) {
            if (activeShown.sequence)
                xcb_discard_reply(connection, activeShown.sequence);
            return {DesktopFocus::Holder::OtherProgram, focus};
        }
        if (ownActive)
            return *ownActive;
        if (activeShown.sequence && isShown(activeShown))
            return {DesktopFocus::Holder::OtherProgram, active};
        return {};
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

    xcb_connection_t* connection;
    const Atoms* atoms = nullptr;
    xcb_window_t root;
    xcb_window_t window;
    DesktopFocusNews news;
    xcb_get_input_focus_cookie_t startFocus;
    bool startTaken = false;
    DesktopFocus start;
    std::deque<Reading> readingsAwaitingEcho;
    xcb_get_property_cookie_t windowManagerCheck{};
    xcb_get_selection_owner_cookie_t windowManagerSelection{};
    bool windowManagerGone = false;
};

} // namespace

std::unique_ptr<DesktopFocusEvents> listenToDesktopFocus(QWindow& window, DesktopFocusNews news)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.handle())
        return nullptr;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return nullptr;
    return std::make_unique<X11FocusEvents>(x11->connection(), window, std::move(news));
}
