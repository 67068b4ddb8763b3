#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <vector>

// Whether a label would show all of this text, in its font and wrapped as it wraps, in the part of it
// that its window shows.
bool labelShowsWhole(const QLabel& label, const QString& text);

// The labels and buttons of a window (a box included) whose text the window does not show whole, each
// as "name: text".
std::vector<QString> cutTexts(const QWidget& window);
