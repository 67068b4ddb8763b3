#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>

// The controls of the layouts, named as designed and placed in pixels.

// The pictures were drawn for the light scheme's text colours, so text over them keeps those colours
// whatever the desktop's scheme is.
inline const QColor TextColourOnPictures(0, 0, 0);
inline const QColor HighlightTextColourOnPictures(255, 255, 255);

// Sets the colour of the palette entry that the control draws its text with.
void setTextColour(QWidget& control, QColor colour);

// A transparent label in the text colour of the pictures, whose text starts at its top-left corner and
// wraps at word boundaries.
template <typename Label = QLabel>
Label* addLabel(QWidget& window, const char* name, QRect geometry, const QString& text)
{
    auto* label = new Label(&window);
    setTextColour(*label, TextColourOnPictures);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

// A button that Enter presses when it has the focus; it is no default button.
QPushButton* addButton(QWidget& window, const char* name, QRect geometry, const QString& text);

// A single-line field that takes text of any length.
QLineEdit* addTextField(QWidget& window, const char* name, QRect geometry, const QString& text);
