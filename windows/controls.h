#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>

// The controls of the layouts, named as designed and placed in pixels.

// A transparent label whose text starts at its top-left corner and wraps at word boundaries.
template <typename Label = QLabel>
Label* addLabel(QWidget& window, const char* name, QRect geometry, const QString& text)
{
    auto* label = new Label(&window);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

// Neither a default nor an autodefault button: Enter in the window presses nothing.
QPushButton* addButton(QWidget& window, const char* name, QRect geometry, const QString& text);

QLineEdit* addTextField(QWidget& window, const char* name, QRect geometry, const QString& text);

void setTextColour(QWidget& control, QColor colour);
