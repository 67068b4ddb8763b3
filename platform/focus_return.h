#pragma once

class QWidget;

// Gives the focus to a window that has just been shown, or back to it when a box or another window over it
// has closed. The window manager may still be placing the window, or handing the focus on, when the
// window asks for it, and then leave the focus with no window, or with the box that has just closed; so
// for a short while after the window is on screen it looks again and again, and asks again whenever none
// of the program's windows has the focus.
void giveFocusBack(QWidget& window);

// Ends every such watch: the program is about to give the focus to another of its windows, which the
// window manager may hand it only after a moment with no window focused, and a watch would take it back.
void stopGivingFocusBack();
