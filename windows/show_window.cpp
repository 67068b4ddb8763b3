#include "show_window.h"

#include "form2.h"
#include "form3.h"

#include "focus_return.h"

#include <QApplication>
#include <QPointer>

namespace {

// The pointer empties itself when the window is closed and destroyed. Some window managers leave no
// window with the focus when one closes, so the window it was opened from takes the focus back, unless
// it has closed too (Ctrl+Q closes them all).
template <typename Window>
Window& theOnly(QPointer<Window>& window)
{
    if (!window) {
        window = new Window;
        QObject::connect(window, &QObject::destroyed, [opener = QPointer<QWidget>(QApplication::activeWindow())] {
            if (opener && opener->isVisible())
                giveKeyboardTo(*opener, FocusAsked::OtherClosed);
        });
    }
    return *window;
}

// The new window asks for the keyboard itself, for a window manager that leaves it with the window
// below; the window below, still asking after a box over it closed, stops asking.
void bringUp(QWidget& window)
{
    window.show();
    window.raise();
    giveKeyboardTo(window, FocusAsked::WindowShown);
}

} // namespace

void ShowForm2(const QString& answer)
{
    static QPointer<Form2> form2;
    theOnly(form2).setAnswerToRead(answer);
    bringUp(*form2);
}

void ShowForm3()
{
    static QPointer<Form3> form3;
    bringUp(theOnly(form3));
}
