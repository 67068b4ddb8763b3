#pragma once

#include "program_window.h"

class QLabel;

// The secret window, opened by asking the keyword: a photograph under a statement that the predictions come true.
class Form2 : public ProgramWindow {
    Q_OBJECT

public:
    Form2();

    // A screen reader reads the answer that opened the window after the title and before the text.
    void setAnswerToRead(const QString& answer);

private:
    QLabel* Label1;
};
