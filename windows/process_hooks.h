#pragma once

class QApplication;

// Installs every hook that acts on the whole process: the style that gives low buttons' captions room, the
// icon after the first frame, the roles and window order a screen reader hears, and the taskbar buttons
// left out on Windows. Each one's header says what a user meets without it and which test shows it; the
// developer's guide has them in one table. Called once, right after the application is made.
void installProcessHooks(QApplication& application);
