#pragma once

#include <QString>

class QLabel;
class QWidget;

// The photographs built into the program, decoded when a window that shows one is built.
inline const QString MainWindowPicture = QStringLiteral(":/pictures/main.jpg");
inline const QString AboutWindowPicture = QStringLiteral(":/pictures/about.jpg");
inline const QString SecretWindowPicture = QStringLiteral(":/pictures/secret.jpg");

// A picture that fills its window from the top-left corner, unscaled and clipped, under every other control;
// a screen reader knows it by its short description.
QLabel* addBackgroundPicture(QWidget& window, const QString& picture, const QString& description);
