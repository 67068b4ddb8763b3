#pragma once

#include <QImage>
#include <QString>

class QWidget;

// The photographs built into the program. The About and secret windows decode theirs when they are built;
// the main window's was decoded when the program was built, and its pixels are read from the program
// itself without a copy.
QImage mainWindowPicture();
inline const QString AboutWindowPicture = QStringLiteral(":/pictures/about.jpg");
inline const QString SecretWindowPicture = QStringLiteral(":/pictures/secret.jpg");

// A picture that fills its window from the top-left corner, unscaled and clipped, under every other control;
// a screen reader knows it by its short description.
QWidget* addBackgroundPicture(QWidget& window, QImage picture, const QString& description);
