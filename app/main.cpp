#include "form1.h"
#include "program_look.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    applyProgramLook(application);

    // The window destroys itself when it is closed; the program ends when its last window is closed.
    auto* form1 = new Form1;
    form1->show();
    return QApplication::exec();
}
