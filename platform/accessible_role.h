#pragma once

#include <QAccessible>

class QWidget;

// Gives a widget the role a screen reader should know it by, where Qt's own guess is poorer: a plain
// top-level widget is no window to Qt's accessibility, and nothing in Qt is a notification. Called first
// in the widget's constructor: Qt makes a widget's interface, once and for good, at the first change
// the widget reports (its name, its title, a child), and an interface made before would have Qt's role.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);

// Lets the roles set above take effect, and has a screen reader told of a window the focus enters before
// the window it leaves; called once the application exists, before any window is built.
void installAccessibleRoles();
