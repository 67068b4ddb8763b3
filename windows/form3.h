#pragma once

#include "program_window.h"

class QLabel;
class QPushButton;

// The About window: a borderless black panel with a photograph, the version and a piece of advice.
class Form3 : public ProgramWindow {
    Q_OBJECT

public:
    Form3();

private:
    void Command1_Click();

    QWidget* Picture1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Command1;
};
