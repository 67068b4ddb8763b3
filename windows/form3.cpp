/*
 * Builds the About window: a black panel with a picture box, the version, a line of advice and a
 * button that closes it.
 */
#include "form3.h"

#include "controls.h"
#include "pictures.h"
#include "program_identity.h"
#include "program_look.h"
#include "text_room.h"
#include "twips.h"

Form3::Form3()
    : ProgramWindow(Border::None, Taskbar::LeftOut, Escape::Closes, twipsSize(4530, 5130))
    , Picture1(addPictureBox(*this, "Picture1", twipsRect(0, 0, 4575, 4455), photographAt(AboutWindowPicture),
                             QStringLiteral("Хрустальный шар в ночном небе")))
    , Label1(addLabel(*this, "Label1", twipsRect(1440, 4560, 2055, 1455),
                      QStringLiteral("Чем меньше слов ввести, тем точнее угадает!!!!!!!!!!!")))
    , Label2(addLabel(*this, "Label2", twipsRect(120, 4680, 1335, 255), QStringLiteral("Версия ") + QLatin1String(ProgramVersion)))
    , Command1(addButton(*this, "Command1", twipsRect(3600, 4560, 855, 495), QStringLiteral("Хорошо")))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Фурбаник Продакшионс"));
    setAutoFillBackground(true);
    // Only the Window entry turns black. The labels are transparent and show it behind their text,
    // whose colours are set one by one below.
    QPalette black = palette();
    black.setColor(QPalette::Window, QColor(0, 0, 0));
    setPalette(black);

    // A screen reader reads the version and the advice with the window's title when the window opens.
    setAccessibleDescription(Label2->text() + QStringLiteral(". ") + Label1->text());

    // The role has to change before the colour is set, because setTextColour writes to the entry
    // that foregroundRole() names at that moment. In the other order white would go to the old
    // entry and the text would take whatever HighlightedText holds.
    Label1->setForegroundRole(QPalette::HighlightedText);
    setTextColour(*Label1, HighlightTextColourOnPictures);
    Label2->setFont(layoutFont("MS Sans Serif", 9.75, true));
    setTextColour(*Label2, QColor(255, 0, 0));
    giveTextsRoom(*this);

    // The picture box takes the focus so that Enter does not press the button.
    setTabOrder(Picture1, Command1);
    Picture1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
}

void Form3::Command1_Click() { close(); }
