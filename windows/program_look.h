#pragma once

#include <QFont>

class QApplication;

// What every window of the program shares: its default font, the faces it names, the desktop's style with
// room for the captions of low buttons, its icon (given once the first window has been drawn), and the
// roles a screen reader knows its windows by.
void applyProgramLook(QApplication& application);

// A face named in the layouts, at a size in points; faces Debian lacks are drawn by metric-compatible ones.
QFont layoutFont(const char* face, double points, bool bold);
