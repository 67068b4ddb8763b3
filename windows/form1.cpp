/*
 * Builds the main window and hands its entry fields and result labels to the consultation. A press
 * of Command1 runs module1_, which is built on fields_, the link to those widgets, and on chance_.
 * The other two buttons open the About window and close this one, and the instruction lines share
 * one hint box.
 */
#include "form1.h"

#include "announcer.h"
#include "clickable_label.h"
#include "controls.h"
#include "message_box.h"
#include "pictures.h"
#include "show_window.h"
#include "program_identity.h"
#include "program_look.h"
#include "text_room.h"
#include "twips.h"

#include <QShortcut>

namespace {

// A space and 67 underscores, the blank form of a result line. spokenAnswer() trims the space,
// strips the underscores and finds nothing left, so the line is not read out; a placeholder with
// any other visible character would be.
const QString ResultLine = QStringLiteral(" ") + QString(67, QLatin1Char('_'));

} // namespace

// Members are initialised in the order the header declares them: the controls first, then chance_,
// fields_ and module1_. fields_ takes the widget pointers and module1_ takes fields_ and chance_,
// so declaring either above what it uses would hand it members that are not yet initialised.
Form1::Form1()
    : ProgramWindow(Border::Fixed, Taskbar::LeftOut, Escape::Ignored, twipsSize(6405, 4395))
    , Label1(addLabel<ClickableLabel>(*this, "Label1", twipsRect(120, 0, 6135, 375),
                                      QStringLiteral("Лучшая программа  для гадания. Достаточно загадать желание и нажать пуск.")))
    , Label5(addLabel<ClickableLabel>(*this, "Label5", twipsRect(120, 360, 6135, 255),
                                      QStringLiteral("На 1 вопрос программа отвечает правильно только первый раз!!")))
    , Label6(addLabel<ClickableLabel>(*this, "Label6", twipsRect(120, 720, 3375, 375),
                                      QStringLiteral("Вводите кратко то, о чём хотите узнать......")))
    , Text1(addTextField(*this, "Text1", twipsRect(3480, 720, 2775, 285), QString()))
    , Label7(addLabel<ClickableLabel>(*this, "Label7", twipsRect(120, 1080, 1575, 255), QStringLiteral("и ваш возраст.......")))
    , Text2(addTextField(*this, "Text2", twipsRect(1680, 1080, 615, 285), QStringLiteral("0")))
    , Command1(addButton(*this, "Command1", twipsRect(1680, 1560, 3135, 735), QStringLiteral("П    у   с    к")))
    , Command3(addButton(*this, "Command3", twipsRect(2760, 2400, 975, 255), QStringLiteral("Выход")))
    , Label3(addLabel(*this, "Label3", twipsRect(120, 2880, 3735, 255), QStringLiteral("Вероятность того, что ваше желание сбудется:")))
    , Label4(addLabel(*this, "Label4", twipsRect(4200, 2880, 2055, 255), QStringLiteral("Вероятность")))
    , Label8(addLabel(*this, "Label8", twipsRect(120, 3240, 6135, 255), ResultLine))
    , Label9(addLabel(*this, "Label9", twipsRect(120, 3600, 6135, 255), ResultLine))
    , Command2(addButton(*this, "Command2", twipsRect(5160, 4080, 1215, 255), QStringLiteral("О программе")))
    , fields_({Text1, Text2, Label3, Label4, Label8, Label9, new Announcer(*this)}, this, [](const QString& answer) { ShowForm2(answer); })
    , module1_(fields_, chance_)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Оракулон ") + QLatin1String(ProgramVersion));
    // Placed by its client area, which setGeometry places exactly; move() would place the frame.
    setGeometry(QRect(QPoint(pixelsFromTwips(2670), pixelsFromTwips(1320)), size()));
    // Takes its size from the window as it is at this moment and does not follow later changes, so
    // the window must already have its final size. It goes beneath the controls although they were
    // made before it.
    addBackgroundPicture(*this, mainWindowPicture(), QStringLiteral("Хрустальный шар на рассветном небе"));

    Command1->setFont(layoutFont("Times New Roman", 24, true));
    // The caption is spaced out for the eye; a screen reader says the word.
    Command1->setAccessibleName(QStringLiteral("Пуск"));
    setTextColour(*Label4, QColor(255, 0, 0));
    Text1->setAccessibleName(Label6->text());
    Text2->setAccessibleName(Label7->text());
    Label4->setAccessibleDescription(Label3->text());
    giveTextsRoom(*this);

    // Chains Command1, Text1, Text2, Command2, Command3. Each call puts its second widget right
    // after its first, so the pairs must stay in this order; without them Tab would follow the
    // order of creation, with Text1 ahead of Command1.
    setTabOrder(Command1, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command2);
    setTabOrder(Command2, Command3);
    // With the focus here, Enter starts a consultation as soon as the window opens.
    Command1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Label1, &ClickableLabel::clicked, this, &Form1::Label1_Click);
    connect(Label5, &ClickableLabel::clicked, this, &Form1::Label5_Click);
    connect(Label6, &ClickableLabel::clicked, this, &Form1::Label6_Click);
    connect(Label7, &ClickableLabel::clicked, this, &Form1::Label7_Click);
    // The instruction lines take no focus, so the keyboard reaches their hint through F1.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &Form1::showHintBox);
}

void Form1::Command1_Click() { module1_.RunConsultation(); }
void Form1::Command2_Click() { ShowForm3(); }
void Form1::Command3_Click() { close(); }
void Form1::Label1_Click() { showHintBox(); }
void Form1::Label5_Click() { showHintBox(); }
void Form1::Label6_Click() { showHintBox(); }
void Form1::Label7_Click() { showHintBox(); }

// Four labels and the F1 shortcut all end here, so the hint is worded in one place.
void Form1::showHintBox()
{
    ShowMessageBox(this, QStringLiteral("Фурбаники рулят"), QStringLiteral("Введите ''Фурбаник'' в желании"));
}
