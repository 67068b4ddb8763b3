#include "focus_return.h"

#include "desktop_focus.h"
#include "focus_arrivals.h"
#include "focus_watch_rule.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

// Long enough for a busy window manager to have moved the focus, short enough that a user who turns to
// another program right after closing a box keeps it there.
constexpr int WatchMilliseconds = 1000;
constexpr int LookEveryMilliseconds = 50;

// The one watch that may still run: it ends by itself, with its window, when another window is given
// the focus, or when the user turns to another program.
QPointer<QTimer> watch;

bool qtSeesNoProgramFocus()
{
    const QWidget* active = QApplication::activeWindow();
    return !active || !active->isVisible();
}

} // namespace

void giveFocusBack(QWidget& window, FocusAsked why)
{
    if (watch) {
        watch->stop();
        watch->deleteLater();
    }
    window.activateWindow();
    // On Wayland the compositor alone decides where the keyboard goes: the program asks once.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;

    const DesktopFocus atStart = desktopFocus();
    auto state = std::make_shared<WatchState>();
    state->beganAtAClose = why == FocusAsked::OtherClosed;
    if (atStart.holder == DesktopFocus::Holder::OtherProgram)
        state->otherWindowAtStart = atStart.otherWindow;
    // What had the keyboard as a box or window closed was that box or window.
    state->programHadFocus = !state->beganAtAClose
                             && (QGuiApplication::focusWindow() || atStart.holder == DesktopFocus::Holder::ThisProgram);

    // Qt may read that the window had the keyboard only after the watch has seen another program with
    // it (a program busy in that moment); the desktop's own record is in order.
    auto arrivals = window.windowHandle() ? std::make_shared<FocusArrivals>(*window.windowHandle()) : nullptr;

    auto* look = new QTimer(&window);
    watch = look;
    // Qt also moves its focus window by itself as a window closes, wherever the desktop put the keyboard:
    // after a close, where the desktop says where the keyboard is, its word counts.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, look, [state](const QWindow* focused) {
        if (!focused)
            return;
        const DesktopFocus::Holder holder = state->beganAtAClose ? desktopFocus().holder : DesktopFocus::Holder::Unknown;
        if (holder == DesktopFocus::Holder::ThisProgram || holder == DesktopFocus::Holder::Unknown)
            state->programHadFocus = true;
    });
    QObject::connect(look, &QTimer::timeout, &window, [&window, look, state, arrivals, looksLeft = WatchMilliseconds / LookEveryMilliseconds]() mutable {
        // A window not yet on screen is activated by Qt once it is; the watch starts from there.
        const QWindow* handle = window.windowHandle();
        if (!handle || !handle->isExposed())
            return;
        // Asked first: whatever had the keyboard before it, the desktop's answer below came after.
        if (arrivals && arrivals->windowHadTheKeyboard())
            state->programHadFocus = true;
        const DesktopFocus now = desktopFocus();
        state->boxOpen = QApplication::activeModalWidget() != nullptr;
        state->qtSeesNoProgramFocus = qtSeesNoProgramFocus();
        const bool noWindowSinceHad = now.holder == DesktopFocus::Holder::NoWindow && state->programHadFocus;
        state->noWindowLooks = noWindowSinceHad ? state->noWindowLooks + 1 : 0;
        switch (nextWatchStep(now, *state)) {
        case WatchStep::End:
            look->deleteLater();
            return;
        case WatchStep::AskAgain:
            window.activateWindow();
            break;
        case WatchStep::Wait:
            break;
        }
        if (now.holder == DesktopFocus::Holder::ThisProgram)
            state->programHadFocus = true;
        if (--looksLeft == 0)
            look->deleteLater();
    });
    look->start(LookEveryMilliseconds);
}
