#pragma once

class QWidget;

// The keys that desktop users press by habit in any window: the platform's Close key (Ctrl+W) closes the
// window as its close box would, and its Quit key (Ctrl+Q on Linux, none on Windows) closes every window
// of the program, which then ends.
void addWindowKeys(QWidget& window);
