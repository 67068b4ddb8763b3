#include "controls.h"

#include <QPalette>

QPushButton* addButton(QWidget& window, const char* name, QRect geometry, const QString& text)
{
    auto* button = new QPushButton(text, &window);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLineEdit* addTextField(QWidget& window, const char* name, QRect geometry, const QString& text)
{
    auto* field = new QLineEdit(text, &window);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(geometry);
    return field;
}

void setTextColour(QWidget& control, QColor colour)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, colour);
    control.setPalette(palette);
}
