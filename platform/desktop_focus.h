#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QWindow;

// Where the desktop says the keyboard is, seen from one window of the program: with that window, with
// another window of the program, with a window of another program (named, so that a focus return can
// tell a window the user has just turned to from the one that had the keyboard before), or with no window.
struct DesktopFocus {
    enum class Holder { NoWindow, ThisWindow, AnotherOfThisProgram, OtherProgram };
    Holder holder = Holder::NoWindow;
    std::uintptr_t otherWindow = 0;
};

// What the desktop tells of one window's keyboard, in the order it happened: that the window has got
// it, and where it went otherwise.
struct DesktopFocusNews {
    std::function<void()> windowGotTheKeyboard;
    std::function<void(const DesktopFocus&)> keyboardMoved;
};

// Listens to the desktop's own events for one window while it lives; it asks nothing while it waits.
class DesktopFocusEvents {
public:
    virtual ~DesktopFocusEvents() = default;
    // Where the keyboard was as the listening began: with the window only if it already had it.
    virtual DesktopFocus atStart() = 0;
    // Called after each ask through Qt, which goes to the window manager named on the desktop: where that
    // one is gone, the keyboard is taken as where none runs.
    virtual void takeKeyboardIfWindowManagerGone() = 0;
};

// Nothing where the platform has no desktop events of its own (offscreen, Wayland): there the window
// asks once.
std::unique_ptr<DesktopFocusEvents> listenToDesktopFocus(QWindow& window, DesktopFocusNews news);
