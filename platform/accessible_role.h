#pragma once

#include <QAccessible>

class QWidget;

// Gives a widget the role a screen reader should know it by, where Qt's own guess is poorer: a plain
// top-level widget is no window to Qt's accessibility, and nothing in Qt is a notification. Called first
// in the widget's constructor: Qt makes a widget's interface, once and for good, at the first change
// the widget reports (its name, its title, a child), and an interface made before would have Qt's role.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);

// Whether a screen reader knows the widget as a window, by the role set above.
bool readAsWindow(const QWidget& widget);

// Lets the roles set above take effect. Without it a plain top-level widget is no window to a reader, its
// title unread, and a window's active state lags behind the focus
// (ScreenReader.AWindowIsToldActiveWhenTheFocusEntersItAndInactiveWhenItLeaves, ReaderInterfaces.*).
// Installed once the application exists, before any window is built.
void installAccessibleRoles();
