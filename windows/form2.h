#pragma once

#include "program_window.h"

class QLabel;

// The secret window, opened by asking the keyword: a photograph under a statement that the predictions come true.
class Form2 : public ProgramWindow {
    Q_OBJECT

public:
    Form2();

private:
    QLabel* Label1;
};
