#pragma once

class QWidget;

// Asks the desktop to show no taskbar button for a window that is about to be shown. Qt has no setting
// for it, so each system has its own way; where there is none, the window keeps its button.
void askToSkipTaskbar(QWidget& window);

// What askToSkipTaskbar needs of the whole process: on Windows a native event filter that gives the window
// a hidden owner as it shows; without it the main window and About have taskbar buttons there
// (program_on_windows). Nothing on X11. Installed once the application exists.
void installTaskbarSkip();
