#include "focus_return.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Long enough for a busy window manager to have moved the focus, short enough that a user who turns to
// another program right after closing a box keeps it there.
constexpr int WatchMilliseconds = 1000;
constexpr int LookEveryMilliseconds = 50;

// The one watch that may still run: it ends by itself, with its window, or when another window is given
// the focus.
QPointer<QTimer> watch;

// None of the program's windows has the focus: it is with no window, or still with a box that has closed.
bool focusLeftTheProgram()
{
    const QWidget* active = QApplication::activeWindow();
    return !QApplication::activeModalWidget() && (!active || !active->isVisible());
}

} // namespace

void giveFocusBack(QWidget& window)
{
    if (watch) {
        watch->stop();
        watch->deleteLater();
    }
    window.activateWindow();
    auto* look = new QTimer(&window);
    watch = look;
    QObject::connect(look, &QTimer::timeout, &window, [&window, look, looksLeft = WatchMilliseconds / LookEveryMilliseconds]() mutable {
        // A window not yet on screen is activated by Qt once it is; the watch starts from there.
        const QWindow* handle = window.windowHandle();
        if (!handle || !handle->isExposed())
            return;
        if (focusLeftTheProgram())
            window.activateWindow();
        if (--looksLeft == 0)
            look->deleteLater();
    });
    look->start(LookEveryMilliseconds);
}
