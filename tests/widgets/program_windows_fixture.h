#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

class Form1;

// A message box as the user met it.
struct SeenBox {
    QString title;
    QString prompt;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool modal = false;
    int width = 0;
    bool okButtonHasIcon = false;
    // The prompt is among the parts a screen reader finds in the box, as one that it reads with the box.
    bool promptReadWithBox = false;
    // Its labels and buttons whose text it did not show whole.
    std::vector<QString> cutTexts;
};

// Runs an action and closes with Escape every modal box that it opens, so that no test can hang on one.
std::vector<SeenBox> answerBoxes(const std::function<void()>& action);

// Every top-level window of the program that is on screen, by its design name.
std::vector<QWidget*> openWindows(const char* name);

// The one window of the program on screen by that name, or null (and a failure) when there is not one.
QWidget* theOnly(const char* name);

// Where a control was designed to be. A label whose text does not fit there on the platform the tests
// run on takes more room; the texts-fit tests check that room.
QRect designedPlace(const QWidget& control);

// A shown main window for each test; every window still open is closed and destroyed afterwards.
class ProgramWindows : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename Control>
    Control* control(QWidget* window, const char* name)
    {
        auto* found = window->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Makes a window the active one, as the window manager does when the user comes to it.
    void activate(QWidget* window);
    void click(QWidget* window, const char* name);
    void typeInto(const char* field, const QString& text);
    QString textOf(QWidget* window, const char* name);

    Form1* form1 = nullptr;
};
