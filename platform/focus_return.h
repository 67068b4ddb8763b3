#pragma once

class QWidget;

// Why the window asks: it has just been shown, or a box or window over it has just closed.
enum class FocusAsked { WindowShown, OtherClosed };

// Gives the keyboard to a window that has just been shown, or back to it when a box or another window
// over it has closed. The window manager may still be placing the window, or handing the keyboard on,
// when the window asks, and then leave the keyboard with no window, with the box that has just closed, or
// with another window: so for a second from the window's first exposure, it asks again whenever the
// desktop says the keyboard is not where it should be, but never from a window that the user turned to.
// Only the last window to ask keeps asking; a box opened over it, or minimizing or hiding it, ends its
// asking. Where the platform tells nothing of where the keyboard goes (Wayland, where the compositor
// decides, and Windows), the window asks once.
void giveKeyboardTo(QWidget& window, FocusAsked why);
