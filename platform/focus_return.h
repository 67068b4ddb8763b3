#pragma once

class QWidget;

// Gives the focus back to a window when a box or another window over it has closed. The window manager
// may still be handing the focus on when the window asks for it, and then leave it with no window, or
// with the box that has just closed; so for a short while the window looks again and again, and asks
// again whenever none of the program's windows has the focus.
void giveFocusBack(QWidget& window);
