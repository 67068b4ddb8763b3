/*
 * Shows a fresh main window for each test, feeds it synthetic mouse and key events, and reads back
 * what its controls say. Controls and windows are found by object name, and only visible windows
 * count as open. Modal boxes would block the action that opens them, so a timer polls for them
 * while the action runs, records each and closes it. Teardown closes every top-level window and
 * delivers the posted deletions, so that nothing reaches the next test.
 */
#include "program_windows_fixture.h"

#include "cut_texts.h"
#include "form1.h"
#include "text_room.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

// The timer can fire only while the action runs an event loop, as a modal box does while it waits
// for its answer. Boxes opened one after another are returned in that order.
std::vector<SeenBox> answerBoxes(const std::function<void()>& action)
{
    std::vector<SeenBox> seen;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&seen, &closer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Waiting for the box runs the event loop; the timer must not read the same box again meanwhile.
        closer.stop();
        // Read once the desktop shows it, at the size it gives it.
        if (!QTest::qWaitForWindowExposed(modal))
            ADD_FAILURE() << "a box was never shown";
        // For a modal window that is not a QMessageBox, only modal, width and cutTexts are filled
        // in; the rest keep their defaults.
        SeenBox box;
        box.modal = modal->isModal();
        box.width = modal->width();
        box.cutTexts = cutTexts(*modal);
        if (auto* messageBox = qobject_cast<QMessageBox*>(modal)) {
            box.title = messageBox->windowTitle();
            box.prompt = messageBox->text();
            box.icon = messageBox->icon();
            box.buttons = static_cast<int>(messageBox->buttons().size());
            const QAbstractButton* ok = messageBox->button(QMessageBox::Ok);
            box.okButtonHasIcon = ok && !ok->icon().isNull();
            // A screen reader reads with the box those of its parts that cannot take the focus; a part that
            // can, it leaves to be read when it has the focus.
            if (QAccessibleInterface* view = QAccessible::queryAccessibleInterface(messageBox)) {
                // promptReadWithBox stays false when no part bears the prompt as its name.
                for (int i = 0; i < view->childCount(); ++i) {
                    const QAccessibleInterface* part = view->child(i);
                    if (part && part->text(QAccessible::Name) == box.prompt)
                        box.promptReadWithBox = !part->state().focusable;
                }
            }
        }
        // Stored before Escape, since the box may not outlive its answer.
        seen.push_back(box);
        QTest::keyClick(modal, Qt::Key_Escape);
        if (modal->isVisible()) {
            ADD_FAILURE() << "Escape did not close the box";
            modal->close();
        }
        // The same action may open another box, so polling resumes.
        closer.start();
    });
    closer.start();
    action();
    closer.stop();
    return seen;
}

std::vector<QWidget*> openWindows(const char* name)
{
    std::vector<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            windows.push_back(widget);
    }
    return windows;
}

QWidget* theOnly(const char* name)
{
    const auto windows = openWindows(name);
    // Two matches also fail the test, but then the first is returned, not null.
    EXPECT_EQ(windows.size(), 1u) << name;
    return windows.empty() ? nullptr : windows.front();
}

QRect designedPlace(const QWidget& control)
{
    const auto* label = qobject_cast<const QLabel*>(&control);
    return label ? designedGeometry(*label) : control.geometry();
}

void ProgramWindows::SetUp()
{
    form1 = new Form1;
    form1->show();
    // A fatal failure in SetUp keeps the test body from running on a window that was never shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
}

void ProgramWindows::TearDown()
{
    // Windows that delete themselves on closing only post the deletion, so the pointers in this
    // list stay valid throughout the loop.
    for (QWidget* widget : QApplication::topLevelWidgets())
        widget->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a closed window was not destroyed";
}

void ProgramWindows::activate(QWidget* window)
{
    // Activation is only a request to the window system, hence the wait.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << window->objectName().toStdString();
}

void ProgramWindows::click(QWidget* window, const char* name)
{
    QTest::mouseClick(control<QWidget>(window, name), Qt::LeftButton);
}

void ProgramWindows::typeInto(const char* field, const QString& text)
{
    auto* edit = control<QLineEdit>(form1, field);
    // Clears the field first: otherwise "25" would be added to the "0" that Text2 opens with. An
    // empty text just leaves the field empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // keyClicks knows only Latin-1 keys; a key event that carries its text types any letter.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

QString ProgramWindows::textOf(QWidget* window, const char* name)
{
    auto* widget = control<QWidget>(window, name);
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    // Any other kind of control has no text to compare.
    return {};
}
