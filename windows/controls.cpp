#include "controls.h"

#include <QPalette>

#include <limits>

QPushButton* addButton(QWidget& window, const char* name, QRect geometry, const QString& text)
{
    auto* button = new QPushButton(text, &window);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // In a window that is not a dialog this makes Enter press the button that has the focus, and nothing
    // else: no button is a default button, and Enter in a text field presses none.
    button->setAutoDefault(true);
    button->setDefault(false);
    return button;
}

QLineEdit* addTextField(QWidget& window, const char* name, QRect geometry, const QString& text)
{
    auto* field = new QLineEdit(text, &window);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(geometry);
    field->setMaxLength(std::numeric_limits<int>::max());
    return field;
}

void setTextColour(QWidget& control, QColor colour)
{
    QPalette palette = control.palette();
    palette.setColor(control.foregroundRole(), colour);
    control.setPalette(palette);
}
