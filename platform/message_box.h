#pragma once

class QString;
class QWidget;

// A modal box with a prompt, a title, one OK button and no icon; returns when the user has closed it.
void ShowMessageBox(QWidget* parent, const QString& title, const QString& prompt);
