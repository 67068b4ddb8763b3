/*
 * Drives the program's main window through typed text, clicks and key presses, and checks what its
 * labels, boxes and focus show afterwards. Tests go through the fixture's form1 and find controls
 * by object name, so renaming a control breaks them. A press that may raise a box is wrapped in
 * answerBoxes, whose returned records tell how many boxes appeared and what each one said. Tests
 * that close the window watch it through a QPointer and send the deferred deletions themselves
 * before looking at the pointer.
 */
#include "form1.h"
#include "number_text.h"
#include "program_windows_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>


namespace {

// A space and 67 underscores, 68 characters in all: the text Label8 and Label9 hold before a
// consultation. The leading space matters, because a finished consultation may leave Label9 with
// the 67 underscores alone.
const QString resultLine = QStringLiteral(" ") + QString(67, QLatin1Char('_'));

// One row of the expected layout; name is the object name by which the control is looked up.
struct Placed {
    const char* name;
    QRect geometry;
    QString text;
};

using MainWindow = ProgramWindows;

// The fixture is used through an alias, so these tests are reported under the suite name
// MainWindow.
TEST_F(MainWindow, IsLaidOutAsDesigned)
{
    EXPECT_EQ(form1->windowTitle(), QStringLiteral("Оракулон 3.3"));
    EXPECT_EQ(form1->geometry(), QRect(178, 88, 427, 293));
    // Equal minimum and maximum sizes mean the user cannot resize the window, so the fixed
    // positions below stay valid.
    EXPECT_EQ(form1->minimumSize(), form1->maximumSize());

    const Placed controls[] = {
        {"Label1", {8, 0, 409, 25}, QStringLiteral("Лучшая программа  для гадания. Достаточно загадать желание и нажать пуск.")},
        {"Label5", {8, 24, 409, 17}, QStringLiteral("На 1 вопрос программа отвечает правильно только первый раз!!")},
        {"Label6", {8, 48, 225, 25}, QStringLiteral("Вводите кратко то, о чём хотите узнать......")},
        {"Text1", {232, 48, 185, 19}, QString()},
        {"Label7", {8, 72, 105, 17}, QStringLiteral("и ваш возраст.......")},
        {"Text2", {112, 72, 41, 19}, QStringLiteral("0")},
        {"Command1", {112, 104, 209, 49}, QStringLiteral("П    у   с    к")},
        {"Command3", {184, 160, 65, 17}, QStringLiteral("Выход")},
        {"Label3", {8, 192, 249, 17}, QStringLiteral("Вероятность того, что ваше желание сбудется:")},
        {"Label4", {280, 192, 137, 17}, QStringLiteral("Вероятность")},
        {"Label8", {8, 216, 409, 17}, resultLine},
        {"Label9", {8, 240, 409, 17}, resultLine},
        {"Command2", {344, 272, 81, 17}, QStringLiteral("О программе")},
    };
    // The checks in this loop do not stop the test, so one run reports every misplaced control,
    // and the trace adds the control's name to each failure.
    for (const auto& placed : controls) {
        SCOPED_TRACE(placed.name);
        EXPECT_EQ(designedPlace(*control<QWidget>(form1, placed.name)), placed.geometry);
        // Qt treats a null QString as equal to an empty one, so the row for Text1 matches an empty
        // field.
        EXPECT_EQ(textOf(form1, placed.name), placed.text);
    }

    for (auto* label : form1->findChildren<QLabel*>()) {
        EXPECT_FALSE(label->autoFillBackground()) << label->objectName().toStdString() << " hides the photograph";
        EXPECT_TRUE(label->wordWrap()) << label->objectName().toStdString();
    }
    EXPECT_EQ(control<QLabel>(form1, "Label4")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    const QFont start = control<QPushButton>(form1, "Command1")->font();
    EXPECT_EQ(start.pointSizeF(), 24.0);
    EXPECT_TRUE(start.bold());
    // QFontInfo reports the font really used after matching, not the one requested. The check
    // therefore also fails where Liberation Serif is not installed.
    EXPECT_EQ(QFontInfo(start).family(), QStringLiteral("Liberation Serif"));
}

TEST_F(MainWindow, StartRunsAConsultationIntoTheLabels)
{
    typeInto("Text1", QStringLiteral("Сдам ли я экзамен?"));
    typeInto("Text2", QStringLiteral("25"));

    EXPECT_TRUE(answerBoxes([&] { click(form1, "Command1"); }).empty());

    const auto probability = ParseNumber(textOf(form1, "Label4").toStdString());
    // Stops the test when the label holds no number, since the checks below dereference the
    // optional.
    ASSERT_TRUE(probability.has_value()) << textOf(form1, "Label4").toStdString();
    EXPECT_GE(*probability, 0.0);
    // The result varies, so only its range is checked, with the upper end excluded: 0 and 111.9
    // pass, 112 fails.
    EXPECT_LT(*probability, 112.0);
    // Label8 must have changed only for a probability above 0; for exactly 0 the test makes no
    // demand on it.
    if (*probability > 0) {
        EXPECT_NE(textOf(form1, "Label8"), resultLine);
    }
    const QString remark = textOf(form1, "Label9");
    // The bare underscores lack the leading space of resultLine, so a Label9 that the consultation
    // never wrote to fails here.
    EXPECT_TRUE(remark == QString(67, QLatin1Char('_')) || remark.startsWith(QStringLiteral("25 лет")) ||
                remark == QStringLiteral("Столько лет, а всё в такие программы веришь!!"))
        << remark.toStdString();
    EXPECT_EQ(textOf(form1, "Text1"), QStringLiteral("Сдам ли я экзамен?"));
    EXPECT_EQ(textOf(form1, "Text2"), QStringLiteral("25"));
}

TEST_F(MainWindow, RefusalsAppearInModalErrorBoxes)
{
    const struct {
        QString question;
        QString age;
        QString prompt;
    } cases[] = {
        {QString(), QStringLiteral("25"), QStringLiteral("Введите свой вопрос")},
        {QStringLiteral("Вопрос"), QStringLiteral("0"), QStringLiteral("Введите свой возраст, 0 лет вам быть не может")},
        {QStringLiteral("Вопрос"), QStringLiteral("сто"), QStringLiteral("Введите свой возраст числом")},
        // The age goes to the consultation as typed: " 0" is not the text "0", so its value refuses it.
        {QStringLiteral("Вопрос"), QStringLiteral(" 0"), QStringLiteral("Введите свой возраст, отрицательным он быть не может")},
    };
    // All cases share one window, so each must set both fields or it would inherit the previous
    // case's input.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt.toStdString());
        typeInto("Text1", c.question);
        typeInto("Text2", c.age);
        const auto boxes = answerBoxes([&] { click(form1, "Command1"); });
        // Must be an ASSERT: the lines below index boxes[0], which does not exist if no box
        // appeared.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Ошибка!!"));
        EXPECT_EQ(boxes[0].prompt, c.prompt);
        EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
        EXPECT_EQ(boxes[0].buttons, 1);
        EXPECT_TRUE(boxes[0].modal);
        // A refusal must leave the designed text in place. As the window is not reset between
        // cases, a result written by an earlier one would show here too.
        EXPECT_EQ(textOf(form1, "Label4"), QStringLiteral("Вероятность"));
    }
}

TEST_F(MainWindow, TheFirstPressAfterStartUpAsksForTheAge)
{
    // Text2 is deliberately left alone: its initial "0" is what the press must refuse.
    typeInto("Text1", QStringLiteral("Вопрос"));
    const auto boxes = answerBoxes([&] { click(form1, "Command1"); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("Введите свой возраст, 0 лет вам быть не может"));
}

TEST_F(MainWindow, OnlyTheInstructionLinesGiveTheKeywordAway)
{
    for (const char* label : {"Label1", "Label5", "Label6", "Label7"}) {
        SCOPED_TRACE(label);
        const auto boxes = answerBoxes([&] { click(form1, label); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Фурбаники рулят"));
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("Введите ''Фурбаник'' в желании"));
        EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
        EXPECT_EQ(boxes[0].buttons, 1);
    }
    for (const char* label : {"Label3", "Label4", "Label8", "Label9"}) {
        SCOPED_TRACE(label);
        EXPECT_TRUE(answerBoxes([&] { click(form1, label); }).empty());
    }
    // A press that the user drags off the line before letting go is no click.
    auto* line = control<QWidget>(form1, "Label1");
    EXPECT_TRUE(answerBoxes([&] {
                    QTest::mousePress(line, Qt::LeftButton, {}, line->rect().center());
                    // The release goes to the same widget but at a point outside it. Label1 is 409
                    // by 25, so the press lands at (204, 12) and the release at (413, 29), past
                    // the last pixel at (408, 24).
                    QTest::mouseRelease(line, Qt::LeftButton, {}, line->rect().bottomRight() + QPoint(5, 5));
                }).empty());
}

TEST_F(MainWindow, TabWalksTheControlsInTheirOrderFromStart)
{
    // Without an active window there may be no focus widget, and the key presses below need one.
    activate(form1);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(form1, "Command1"));

    std::vector<QString> focusOrder;
    // Each Tab goes to whichever widget has the focus by then. The fifth comes back to Command1,
    // which shows that the chain closes.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focusOrder.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(focusOrder, (std::vector<QString>{"Text1", "Text2", "Command2", "Command3", "Command1"}));
}

TEST_F(MainWindow, ExitClosesAndDestroysTheWindow)
{
    QPointer<Form1> window = form1;
    click(form1, "Command3");
    // A deletion requested with deleteLater waits for an event loop; sending these events by type
    // carries it out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// A mouse or the keyboard cannot reach a window that a box blocks, but an assistive tool can press its
// buttons. Exit then leaves the window open until the box is answered: closing it would destroy the box,
// which the window owns, while the box's handler still runs.
TEST_F(MainWindow, ExitPressedByAnAssistiveToolWaitsForTheOpenBox)
{
    QPointer<Form1> window = form1;
    bool pressed = false;
    // Queued before the click that opens the box, because that click does not return until the box
    // is closed; the timer fires while the box is waiting.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* exit = QAccessible::queryAccessibleInterface(control<QWidget>(form1, "Command3"));
        ASSERT_NE(exit, nullptr);
        exit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press is animated: the button is clicked a moment later.
        QTest::qWait(300);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An ASSERT that fails above leaves only the lambda, so the flag tells the test body
        // whether the press was really made.
        pressed = true;
        // Both halves count: a null pointer means the window was destroyed, and an invisible one
        // that it was closed but not yet deleted.
        EXPECT_TRUE(window && window->isVisible());
        // Dismisses the box, which lets the click on Command1 return.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    typeInto("Text1", QString());
    click(form1, "Command1");
    EXPECT_TRUE(pressed);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());

    // With the box gone the same button must work again, so the earlier press was held off without
    // disabling Exit.
    click(form1, "Command3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// Qt tells a screen reader that a label's name changed whenever its text changes, unless the label has a
// fixed accessible name; the name a reader hears is then the label's text.
TEST_F(MainWindow, AScreenReaderHearsTheFieldsAndTheResults)
{
    // These names repeat the texts of Label6 and Label7, the captions beside the fields, so a
    // reworded caption needs the same change here.
    EXPECT_EQ(control<QWidget>(form1, "Text1")->accessibleName(), QStringLiteral("Вводите кратко то, о чём хотите узнать......"));
    EXPECT_EQ(control<QWidget>(form1, "Text2")->accessibleName(), QStringLiteral("и ваш возраст......."));

    typeInto("Text1", QStringLiteral("Вопрос"));
    typeInto("Text2", QStringLiteral("5"));
    answerBoxes([&] { click(form1, "Command1"); });
    for (const char* name : {"Label4", "Label8", "Label9"}) {
        SCOPED_TRACE(name);
        auto* label = control<QLabel>(form1, name);
        EXPECT_TRUE(label->accessibleName().isEmpty());
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(reader, nullptr);
        // Compared with the label's current text rather than a fixed string, because the results
        // differ from run to run.
        EXPECT_EQ(reader->text(QAccessible::Name), label->text());
    }
}

} // namespace
