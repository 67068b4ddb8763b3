#pragma once

#include <QSize>

class QWidget;

enum class Border {
    // A title bar with a close box only; the user cannot resize the window.
    Fixed,
    // No title bar and no frame at all.
    None,
};

// Makes a parentless widget one of the program's windows: its border, a fixed client size, destroyed when
// closed, and counted among the windows that keep the program running.
void setUpWindow(QWidget& window, Border border, QSize clientSize);

// Keeps a window out of the desktop's taskbar. On X11 the window manager forgets this whenever the window
// is hidden, so it belongs in every showing of the window; elsewhere it does nothing.
void leaveOutOfTaskbar(QWidget& window);
