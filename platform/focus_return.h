#pragma once

class QWidget;

// Why the window asks: it has just been shown, or a box or window over it has just closed.
enum class FocusAsked { WindowShown, OtherClosed };

// Gives the focus to a window that has just been shown, or back to it when a box or another window over it
// has closed. The window manager may still be placing the window, or handing the focus on, when the
// window asks for it, and then leave the focus with no window, or with the box that has just closed; so
// for a short while after the window is on screen it looks again and again, and asks again whenever none
// of the program's windows has it (once one has had it, only when that lasts a few looks). The watch ends
// for good once the user has turned to a window of another program, which keeps the keyboard. The last window given the focus is the one that takes it: any watch
// still running for another window ends, or it could take the focus in the moment when the window
// manager is handing it on and no window has it. On Wayland the compositor decides, and nothing watches.
void giveFocusBack(QWidget& window, FocusAsked why);
