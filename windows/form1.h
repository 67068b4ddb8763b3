#pragma once

#include "clock_chance_source.h"
#include "module1.h"
#include "program_window.h"
#include "widget_consultation_window.h"

class ClickableLabel;
class QLabel;
class QLineEdit;
class QPushButton;

// The main window: a wish, an age and the Start button over a photograph, with the consultation's results.
class Form1 : public ProgramWindow {
    Q_OBJECT

public:
    Form1();

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Label1_Click();
    void Label5_Click();
    void Label6_Click();
    void Label7_Click();
    void showHintBox();

    ClickableLabel* Label1;
    ClickableLabel* Label5;
    ClickableLabel* Label6;
    QLineEdit* Text1;
    ClickableLabel* Label7;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* Command3;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label8;
    QLabel* Label9;
    QPushButton* Command2;

    ClockChanceSource chance_;
    WidgetConsultationWindow fields_;
    Module1 module1_;
};
