#pragma once

class QWidget;

// Asks the desktop to show no taskbar button for a window that is about to be shown. Qt has no setting
// for it, so each system has its own way; where there is none, the window keeps its button.
void askToSkipTaskbar(QWidget& window);
