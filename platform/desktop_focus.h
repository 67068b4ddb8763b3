#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QWindow;

// Where the desktop says the keyboard is, seen from one window of the program: with that window, with
// another window of the program, with a window of another program, or with no window. With it, the
// desktop's times (the X server's; 0 where there is none, or none was heard since the program started):
// that of the reading, when the holder got the keyboard (the last change of the desktop's active window
// heard before the reading, or the reading's own time where the window manager has not named the holder
// active yet), when the window manager withdrew the window that closed, as it hands the keyboard on (the
// first withdrawal of a window of the program from the event the ask serves), and when the user last
// pressed a key or button anywhere on the desktop.
struct DesktopFocus {
    enum class Holder { NoWindow, ThisWindow, AnotherOfThisProgram, OtherProgram };
    Holder holder = Holder::NoWindow;
    std::uintptr_t otherWindow = 0;
    std::uint32_t time = 0;
    std::uint32_t since = 0;
    std::uint32_t withdrawn = 0;
    std::uint32_t userPressed = 0;
};

// What the desktop tells of one window's keyboard, in the order it happened: the desktop's time of the
// event the ask serves (the user's key or click that opened the window, or closed the box or window over
// it; the program's start where there was none), that the window has got the
// keyboard, where it went otherwise, and that the window was put away (minimized or hidden), where an ask
// would bring it back.
struct DesktopFocusNews {
    std::function<void(std::uint32_t eventServed)> began;
    std::function<void()> windowGotTheKeyboard;
    std::function<void(const DesktopFocus&)> keyboardMoved;
    std::function<void()> windowPutAway;
};

// Listens to the desktop's own events for one window while it lives; it asks nothing while it waits.
// Made as the window asks for the first time, it costs the window's first frame no wait: until the
// window is on screen it only hears when the ask began and whether the window got the keyboard.
class DesktopFocusEvents {
public:
    virtual ~DesktopFocusEvents() = default;
    // From when the window is on screen, it hears where the keyboard moves, starting with where it is now.
    virtual void windowOnScreen() = 0;
    // Reads where the keyboard is again, unless a reading is still on its way; the answer comes as a
    // move, as the desktop's own do.
    virtual void readAgain() = 0;
    // Asks the window manager for the keyboard, with the time of the event the ask serves, so that a
    // window manager that prevents focus stealing refuses it after any later click or key of the user's.
    // Where the window manager named on the desktop is gone, the keyboard is taken as where none runs,
    // with the reading's time, which the server refuses where the keyboard has moved since.
    virtual void askForKeyboard(const DesktopFocus& basis, std::uint32_t eventServed) = 0;
};

// Starts hearing where the keyboard goes and what the user does, for the process, once the application
// is made: from the start, so that the user's first presses, and Qt's first events, are heard. Nothing
// where the platform has no desktop events of its own.
void hearDesktopFocus();

// Nothing where the platform has no desktop events of its own (offscreen, Wayland, Windows): there the
// window asks once.
std::unique_ptr<DesktopFocusEvents> listenToDesktopFocus(QWindow& window, DesktopFocusNews news);
