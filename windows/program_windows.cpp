#include "program_windows.h"

#include "form2.h"
#include "form3.h"

#include <QPointer>

namespace {

// The pointer empties itself when the window is closed and destroyed.
template <typename Window>
void showOnlyOne(QPointer<Window>& window)
{
    if (!window)
        window = new Window;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void ShowForm2()
{
    static QPointer<Form2> form2;
    showOnlyOne(form2);
}

void ShowForm3()
{
    static QPointer<Form3> form3;
    showOnlyOne(form3);
}
