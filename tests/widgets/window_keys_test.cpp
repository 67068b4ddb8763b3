#include "form1.h"
#include "program_windows_fixture.h"

#include <QApplication>
#include <QKeySequence>
#include <QtTest/QTest>

#include <vector>

namespace {

// The keys that close a window or end the program, pressed as a desktop user presses them by habit.
class WindowKeys : public ProgramWindows {
protected:
    // A main window on screen, made again when a key has closed the last one.
    void haveMainWindow()
    {
        if (form1 && form1->isVisible())
            return;
        form1 = new Form1;
        form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
    }

    // Presses a button of the main window from the keyboard, with the main window active as a user has it.
    void pressButton(const char* name)
    {
        activate(form1);
        auto* button = control<QWidget>(form1, name);
        button->setFocus();
        answerBoxes([&] { QTest::keyClick(button, Qt::Key_Space); });
    }

    // The About window from its button and the secret window from Start with the keyword. A question in
    // between keeps the keyword from being refused as a repeat of the last one.
    void openTheOtherWindows()
    {
        haveMainWindow();
        pressButton("Command2");
        typeInto("Text2", QStringLiteral("25"));
        for (const QString& question : {QStringLiteral("Другой вопрос"), QStringLiteral("Фурбаник")}) {
            typeInto("Text1", question);
            pressButton("Command1");
        }
        ASSERT_EQ(openWindows("Form3").size(), 1u);
        ASSERT_EQ(openWindows("Form2").size(), 1u);
    }

    // Activates the window, puts the focus on a control of it when one is named, and presses the keys on
    // whatever has the focus there. The keys come as on a busy machine, where the program takes them late:
    // by then every timer it has set is due.
    void pressIn(QWidget* window, const QKeySequence& keys, const char* focused = nullptr)
    {
        activate(window);
        if (focused)
            control<QWidget>(window, focused)->setFocus();
        QTest::qSleep(100);
        QWidget* target = QApplication::focusWidget();
        QTest::keySequence(target && target->window() == window ? target : window, keys);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

const QKeySequence Escape(Qt::Key_Escape);

// Escape closes the two windows that open over the main one, wherever their focus is, and the keyboard
// is back where it was in the main window; in the main window itself it closes nothing.
TEST_F(WindowKeys, EscapeClosesAboutAndTheSecretWindowAndTheFocusComesBack)
{
    const struct {
        const char* window;
        const char* focused;
        const char* other;
    } cases[] = {
        {"Form3", "Picture1", "Form2"},
        {"Form3", "Command1", "Form2"},
        {"Form2", nullptr, "Form3"},
    };
    for (const auto& pressed : cases) {
        SCOPED_TRACE(std::string(pressed.window) + " " + (pressed.focused ? pressed.focused : "window"));
        openTheOtherWindows();
        QWidget* wasFocused = form1->focusWidget();
        ASSERT_NE(wasFocused, nullptr);
        pressIn(theOnly(pressed.window), Escape, pressed.focused);

        EXPECT_TRUE(openWindows(pressed.window).empty());
        EXPECT_EQ(openWindows(pressed.other).size(), 1u);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::activeWindow() == form1 && QApplication::focusWidget() == wasFocused; }, 2000));
        for (QWidget* other : openWindows(pressed.other))
            other->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    for (const char* name : {"Command1", "Text1", "Command3"}) {
        pressIn(form1, Escape, name);
        EXPECT_TRUE(form1->isVisible()) << name;
    }
}

// The keys that close a window by habit (Ctrl+W; on Windows Ctrl+F4 too) close the window they are
// pressed in and no other, the main window included, from its text field as well.
TEST_F(WindowKeys, CloseKeysCloseTheWindowTheyArePressedInAndNoOther)
{
    const std::vector<QKeySequence> closeKeys = {
        QKeySequence(Qt::CTRL | Qt::Key_W),
#ifdef Q_OS_WIN
        QKeySequence(Qt::CTRL | Qt::Key_F4),
#endif
    };
    for (const QKeySequence& keys : closeKeys) {
        SCOPED_TRACE(keys.toString().toStdString());
        openTheOtherWindows();
        std::vector<const char*> stillOpen = {"Form1", "Form2", "Form3"};
        for (const char* name : {"Form3", "Form2", "Form1"}) {
            SCOPED_TRACE(name);
            QWidget* window = theOnly(name);
            ASSERT_NE(window, nullptr);
            pressIn(window, keys, window == form1 ? "Text1" : nullptr);
            std::erase_if(stillOpen, [name](const char* open) { return std::string(open) == name; });
            EXPECT_TRUE(openWindows(name).empty());
            for (const char* other : stillOpen)
                EXPECT_EQ(openWindows(other).size(), 1u) << other;
        }
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
        form1 = nullptr;
    }
}

// The platform's Quit key closes every window from any of them, so the program ends: Ctrl+Q on X11 and
// Wayland desktops (the end-to-end test presses it in the real program there). Windows has no Quit key,
// and Qt's offscreen platform, on which these tests run, binds its keys as Windows does: there Ctrl+Q
// closes nothing.
// The keys the platform binds to Quit close every window from any of them, and Ctrl+Q where the platform
// binds it to nothing closes none. The offscreen platform binds none, so here it shows the second half;
// window_keys.sh presses Ctrl+Q in each window of the real program on X11, where it ends the program.
TEST_F(WindowKeys, OnlyThePlatformsQuitKeysCloseEveryWindowFromAnyOfThem)
{
    const QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    QList<QKeySequence> pressed = quitKeys;
    if (!pressed.contains(QKeySequence(Qt::CTRL | Qt::Key_Q)))
        pressed.push_back(QKeySequence(Qt::CTRL | Qt::Key_Q));
    for (const QKeySequence& keys : pressed) {
        const bool quits = quitKeys.contains(keys);
        for (const char* name : {"Form1", "Form2", "Form3"}) {
            SCOPED_TRACE(keys.toString().toStdString() + " in " + name);
            openTheOtherWindows();
            QWidget* window = theOnly(name);
            ASSERT_NE(window, nullptr);
            pressIn(window, keys, window == form1 ? "Text1" : nullptr);
            for (const char* shown : {"Form1", "Form2", "Form3"})
                EXPECT_EQ(openWindows(shown).empty(), quits) << shown;
            EXPECT_EQ(QApplication::topLevelWidgets().isEmpty(), quits);
            for (QWidget* left : QApplication::topLevelWidgets())
                left->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            form1 = nullptr;
        }
    }
}

} // namespace
