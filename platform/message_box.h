#pragma once

class QString;
class QWidget;

// A modal box with a prompt, a title, one OK button without an icon, and no icon of its own; it is at
// least as wide as its title needs. Returns when the user has closed it, and the focus is back in the
// window of parent.
void ShowMessageBox(QWidget* parent, const QString& title, const QString& prompt);
