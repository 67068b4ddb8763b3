/*
 * Builds the secret window, red centred text over a night photograph, and keeps what a screen
 * reader says about it. The constructor makes the text alone the description; setAnswerToRead then
 * puts the consultation's answer in front of it.
 */
#include "form2.h"

#include "controls.h"
#include "pictures.h"
#include "program_look.h"
#include "text_room.h"
#include "twips.h"

Form2::Form2()
    : ProgramWindow(Border::Fixed, Taskbar::Listed, Escape::Closes, twipsSize(5715, 3645))
    , Label1(addLabel(*this, "Label1", twipsRect(120, 120, 5535, 3495),
                      QStringLiteral("В первых версиях этой программы не подразумевалось, что она может выдавать правду!!! "
                                     "но как показали исследования, наибольшая часть предсказаний сбывается!! "
                                     "Ваше право не верить этой программе, но она работает... "
                                     "Проверено компанией Фурбаник Продакшионс г Нигдеевск 2006 г.")))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Прога - НЕ фигня!!"));
    addBackgroundPicture(*this, photographAt(SecretWindowPicture), QStringLiteral("Полумесяц в ночном небе"));

    // Nothing in the window takes the focus, so a screen reader would say only the title when the window
    // opens; it reads the text with it.
    setAccessibleDescription(Label1->text());

    // Replaces the left alignment that addLabel gave the text.
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(layoutFont("MS Sans Serif", 13.5, true));
    setTextColour(*Label1, QColor(255, 0, 0));
    giveTextsRoom(*this);
}

void Form2::setAnswerToRead(const QString& answer)
{
    // Built afresh from the label, not appended to the old description, so a second answer given
    // while the window is open replaces the first.
    setAccessibleDescription(answer + QLatin1Char('\n') + Label1->text());
}
