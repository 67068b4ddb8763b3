#pragma once

class QApplication;

// Gives the program's windows their icon once the first window has been drawn: the window manager draws
// the icon beside a window, not in it, so the first frame comes sooner, with less memory taken before it
// (bench/startup_benchmark.sh). Installed once the application exists.
void installIconAfterFirstFrame(QApplication& application);
