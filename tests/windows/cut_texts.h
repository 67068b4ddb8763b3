#pragma once

#include <QString>
#include <QWidget>

#include <vector>

// Whether the user sees all of a label's or a button's text, judged from the pixels its window paints:
// the ink that the text adds to the window, where the window shows it, must be as wide and as tall as
// the same text painted unclipped on a larger canvas, in the same font, wrapped as the control wraps.
bool showsTextWhole(QWidget& control);

// The visible labels and buttons of a window (a box included) whose text the window does not show
// whole, each as "name: text".
std::vector<QString> cutTexts(QWidget& window);
