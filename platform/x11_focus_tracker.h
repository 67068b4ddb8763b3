#pragma once

// The program's one ear on the X server for where the keyboard goes: it hears, on Qt's own connection and
// in the server's order, the desktop's active window change, the window manager's withdrawal of the
// program's windows, the user's keys and clicks in the program and their presses anywhere on the desktop,
// keeps their times, and reads where the keyboard is for the windows that ask for it.
// Installed once for the process from main (hearDesktopFocus, through installProcessHooks). Without it a
// window takes the keyboard back from a program the user started or clicked while the window was still
// catching up: other_program_keeps_focus_at_once_under_metacity_over_20_ms, _xfwm4_ and _kwin_ fail at
// 6ab77fd, and so do the at-once runs under openbox over 20 ms without its raw presses (the figures). It
// costs others nothing but a raw event for each press on the desktop; its row in the guide's table says so.

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <xcb/xcb.h>

#include <cstdint>
#include <deque>
#include <vector>

// Where the keyboard is, asked of the server in one go: the X input focus and the window that the window
// manager names active on the root (none asked for: sequence 0).
struct KeyboardReading {
    xcb_get_input_focus_cookie_t focus{};
    xcb_get_property_cookie_t active{};
};

// The desktop's times of a reading: its own, and those of the last change of the desktop's active window
// and of the user's last press of a key or button anywhere on the desktop heard before it (0: none).
struct ReadingTimes {
    std::uint32_t reading = 0;
    std::uint32_t activeChanged = 0;
    std::uint32_t userPressed = 0;
};

// The atoms the focus code needs, interned together once for the program's life.
struct FocusAtoms {
    xcb_atom_t activeWindow = XCB_ATOM_NONE;
    xcb_atom_t windowManagerCheck = XCB_ATOM_NONE;
    xcb_atom_t windowManagerSelection = XCB_ATOM_NONE;
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow = XCB_ATOM_NONE;
    xcb_atom_t windowManagerState = XCB_ATOM_NONE;
};

class X11FocusTracker final : public QObject, public QAbstractNativeEventFilter {
public:
    // What a window that asks for the keyboard hears from it.
    class Listener {
    public:
        virtual void heard(const xcb_generic_event_t& event) = 0;
        virtual void activeWindowChanged() = 0;
        // A reading's replies are in: every event before it has been heard.
        virtual void readingCame(const KeyboardReading& reading, const ReadingTimes& times) = 0;

    protected:
        ~Listener() = default;
    };

    // The one of the program, made with the first window that asks; it goes with the application.
    static X11FocusTracker& of(xcb_connection_t* connection);

    xcb_connection_t* connection() const { return xconnection; }
    xcb_window_t root() const { return rootWindow; }
    // Waits for the atoms only where their replies are not in yet.
    const FocusAtoms& atoms();

    void add(Listener& listener);
    // Its readings still on their way are let go.
    void remove(Listener& listener);

    // Sends a reading, the input focus alone or with the active window, and an echo behind it: an empty
    // change of a property of a window of the tracker's own, which Qt never sees. When the echo comes
    // back, every event sent before it has been heard and the reading's replies are in; its time is the
    // reading's.
    void read(Listener& listener, bool withActiveWindow);

    // The time of the user's last key, click or close of a window by its frame in the program; 0 for none.
    std::uint32_t lastInput() const { return lastInputTime; }

    // The desktop's time as the tracker was made, before the program mapped its first window: what the
    // first window's ask serves, where the user has pressed nothing in the program (0 until its echo is
    // in, which comes before any reading's).
    std::uint32_t started() const { return startTime; }

    // The first withdrawal of a window of the program by the window manager heard at or after the time
    // (a box or window that closed then), among the last few; 0 for none.
    std::uint32_t firstWithdrawalFrom(std::uint32_t time) const;

private:
    explicit X11FocusTracker(xcb_connection_t* connection);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool atomsIn();
    void takeAtoms(xcb_intern_atom_reply_t* lastReply);
    void inputAt(std::uint32_t time);
    void echoCame(const xcb_property_notify_event_t& event);
    // From the tracker's making on, every press of a key or button on the desktop is heard.
    void hearPressesAnywhere();

    struct Pending {
        KeyboardReading reading;
        std::uint16_t echo;
        Listener* listener;
    };

    xcb_connection_t* xconnection;
    xcb_window_t rootWindow;
    xcb_window_t echoWindow;
    static constexpr std::size_t AtomCount = 6;
    xcb_intern_atom_cookie_t atomCookies[AtomCount]{};
    bool atomsTaken = false;
    FocusAtoms interned;
    // Until the atoms are in, the last time each property of the root changed.
    std::vector<std::pair<xcb_atom_t, std::uint32_t>> rootChangesBeforeAtoms;
    std::uint32_t lastActiveChange = 0;
    // The X input extension, whose raw events tell of every press of the user's, and its first event's number.
    std::uint8_t inputExtension = 0;
    std::uint32_t lastPressAnywhere = 0;
    std::deque<std::uint32_t> withdrawals;
    std::uint32_t lastInputTime = 0;
    std::uint16_t startEcho = 0;
    std::uint32_t startTime = 0;
    std::vector<Listener*> listeners;
    std::deque<Pending> pending;
};
