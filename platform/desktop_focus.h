#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QWindow;

// Where the desktop says the keyboard is, seen from one window of the program: with that window, with
// another window of the program, with a window of another program (named, so that a focus return can
// tell a window the user has just turned to from the one that had the keyboard before), or with no window;
// and the desktop's time of that reading (the X server's), which an ask made on it carries, 0 where there
// is none.
struct DesktopFocus {
    enum class Holder { NoWindow, ThisWindow, AnotherOfThisProgram, OtherProgram };
    Holder holder = Holder::NoWindow;
    std::uintptr_t otherWindow = 0;
    std::uint32_t time = 0;
};

// What the desktop tells of one window's keyboard, in the order it happened: that the window has got
// it, where it went otherwise, and that the window was put away (minimized or hidden), where an ask
// would bring it back.
struct DesktopFocusNews {
    std::function<void()> windowGotTheKeyboard;
    std::function<void(const DesktopFocus&)> keyboardMoved;
    std::function<void()> windowPutAway;
};

// Listens to the desktop's own events for one window while it lives; it asks nothing while it waits.
// Made as the window asks for the first time, it costs the window's first frame no wait: it only hears
// the window get the keyboard until the window is on screen.
class DesktopFocusEvents {
public:
    virtual ~DesktopFocusEvents() = default;
    // Where the keyboard was as the listening began: for a new window, before it was on screen.
    virtual DesktopFocus atStart() = 0;
    // From when the window is on screen, it hears where the keyboard moves, starting with where it is now.
    virtual void windowOnScreen() = 0;
    // Reads where the keyboard is again, unless a reading is still on its way; the answer comes as a
    // move, as the desktop's own do.
    virtual void readAgain() = 0;
    // Asks the window manager for the keyboard on the strength of a reading, with the reading's time, so
    // that a window manager that prevents focus stealing refuses it after a user's later click. Where the
    // window manager named on the desktop is gone, the keyboard is taken as where none runs.
    virtual void askForKeyboard(const DesktopFocus& basis) = 0;
};

// Nothing where the platform has no desktop events of its own (offscreen, Wayland, Windows): there the
// window asks once.
std::unique_ptr<DesktopFocusEvents> listenToDesktopFocus(QWindow& window, DesktopFocusNews news);
