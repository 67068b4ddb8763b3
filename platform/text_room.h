#pragma once

#include <QRect>

class QLabel;
class QWidget;

// A label keeps the place and size it was designed with while its text fits there. Where a platform's
// fonts draw the text wider, the label takes free room of its window: to its right (to both sides when
// its text is centred), then below, never over another control and never past the window's edge.
void giveTextRoom(QLabel& label);

// The same for every label of a window; called once its controls are all in place.
void giveTextsRoom(QWidget& window);

// The place and size the label was designed with, before it took any room.
QRect designedGeometry(const QLabel& label);
