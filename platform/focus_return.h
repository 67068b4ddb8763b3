#pragma once

class QWidget;

// Gives the focus to a window that has just been shown, or back to it when a box or another window over it
// has closed. The window manager may still be placing the window, or handing the focus on, when the
// window asks for it, and then leave the focus with no window, or with the box that has just closed; so
// for a short while after the window is on screen it looks again and again, and asks again whenever none
// of the program's windows has the focus. The last window given the focus is the one that takes it: any
// watch still running for another window ends, or it could take the focus in the moment when the window
// manager is handing it on and no window has it.
void giveFocusBack(QWidget& window);
