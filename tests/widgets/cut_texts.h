#pragma once

#include <QString>
#include <QWidget>

#include <vector>

// Whether the user sees all of a label's or a button's text, judged from the pixels its window paints:
// line by line, the ink that the text adds to the window, where the window shows it, must be as wide
// and as tall as the text's glyph outlines filled with nothing to clip them, in the same font and
// wrapped as the control wraps. The outlines come from the font, so a glyph that the platform's drawing
// leaves out counts as cut too.
bool showsTextWhole(QWidget& control);

// The visible labels and buttons of a window (a box included) whose text the window does not show
// whole, each as "name: text".
std::vector<QString> cutTexts(QWidget& window);
