#pragma once

#include <QSize>

class QWidget;

enum class Border {
    // A title bar with a close box only; the user cannot resize the window.
    Fixed,
    // No title bar and no frame at all.
    None,
};

enum class Taskbar { Listed, LeftOut };

// Makes a parentless widget one of the program's windows: its border, a fixed client size, a taskbar
// button or none, destroyed when closed, counted among the windows that keep the program running, and
// closed by the keys that close a desktop window or end its program.
void setUpWindow(QWidget& window, Border border, Taskbar taskbar, QSize clientSize);
