#pragma once

#include <QFont>

class QApplication;

// What every window of the program shares: its default font and the faces it names.
void applyProgramLook(QApplication& application);

// A face named in the layouts, at a size in points; faces Debian lacks are drawn by metric-compatible ones.
QFont layoutFont(const char* face, double points, bool bold);
