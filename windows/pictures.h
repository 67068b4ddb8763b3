#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

// A photograph built into the program, drawn at 1x and again at 2x for scaled screens.
struct Photograph {
    QImage single;
    QString doubled;
};

// The main window's was decoded when the program was built, and its 1x pixels are read from the program
// itself without a copy; the others are decoded when their window is built. A 2x picture is decoded only
// when a screen needs it.
Photograph mainWindowPicture();
inline const QString AboutWindowPicture = QStringLiteral(":/pictures/about.jpg");
inline const QString SecretWindowPicture = QStringLiteral(":/pictures/secret.jpg");
Photograph photographAt(const QString& single);

// A picture that fills its window from the top-left corner, unscaled and clipped, under every other control;
// a screen reader knows it by its short description.
QWidget* addBackgroundPicture(QWidget& window, Photograph picture, const QString& description);

// A picture box: a sunken frame with the picture inside it from its top-left corner, clipped; it takes the
// focus, and a screen reader knows it by its short description.
QWidget* addPictureBox(QWidget& window, const char* name, const QRect& place, Photograph picture,
                       const QString& description);
