#include "focus_return.h"

#include "desktop_focus.h"
#include "focus_watch_rule.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

// Long enough for a busy window manager to have moved the keyboard, short enough that a user who turns
// to another program right after closing a box keeps it there.
constexpr int AskingMilliseconds = 1000;

// openbox passes over an ask that comes while it is still handling a box's close, and then tells
// nothing: while the keyboard stays where the window asked it away from, the window asks again this
// often. Without it: keyboard_bursts, on two loaded cores.
constexpr int AskAgainMilliseconds = 100;

// One window's asking for the keyboard, from the window manager, through Qt. It ends itself, and it
// goes with its window.
class FocusReturn final : public QObject {
public:
    FocusReturn(QWidget& window, FocusAsked why);

    void end();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyboardCame();
    void keyboardMoved(const DesktopFocus& now);
    void listen();
    void ask();
    void askedOnScreen();

    QWidget& window;
    QWindow& handle;
    WatchState state;
    DesktopFocus lastKnown;
    std::unique_ptr<DesktopFocusEvents> desktop;
    QTimer time;
    QTimer again;
    bool exposed = false;
    bool ended = false;
};

// Only the last window to ask keeps asking: the one opened last, or the one below a box that closed.
QPointer<FocusReturn> asking;

FocusReturn::FocusReturn(QWidget& window, FocusAsked why)
    : QObject(&window), window(window), handle(*window.windowHandle())
{
    time.setSingleShot(true);
    connect(&time, &QTimer::timeout, this, &FocusReturn::end);
    again.setSingleShot(true);
    connect(&again, &QTimer::timeout, this, [this] { keyboardMoved(lastKnown); });
    state.beganAtAClose = why == FocusAsked::OtherClosed;
    window.activateWindow();
    handle.installEventFilter(this);
    window.installEventFilter(this);
    if (handle.isExposed()) {
        exposed = true;
        listen();
    }
}

// Where the keyboard was, and the desktop's events from then on; the time runs from here. A window not
// yet on screen starts once its first frame is drawn, so that the first frame waits for none of it.
void FocusReturn::listen()
{
    if (ended)
        return;
    time.start(AskingMilliseconds);
    desktop = listenToDesktopFocus(handle, {.windowGotTheKeyboard = [this] { keyboardCame(); },
                                            .keyboardMoved = [this](const DesktopFocus& now) { keyboardMoved(now); }});
    // Where the platform tells nothing of its own (offscreen, and Wayland, where the compositor alone
    // decides), the window asks once.
    if (!desktop) {
        end();
        return;
    }
    lastKnown = desktop->atStart();
    state.windowHadTheKeyboard = lastKnown.holder == DesktopFocus::Holder::ThisWindow;
    if (lastKnown.holder == DesktopFocus::Holder::OtherProgram)
        state.otherWindowAtStart = lastKnown.otherWindow;
    askedOnScreen();
}

void FocusReturn::end()
{
    if (ended)
        return;
    ended = true;
    time.stop();
    again.stop();
    deleteLater();
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (ended)
        return false;
    if (watched == &handle && event->type() == QEvent::Expose) {
        // A window not yet on screen is activated by Qt once it is.
        if (handle.isExposed() && !exposed) {
            exposed = true;
            QMetaObject::invokeMethod(this, &FocusReturn::listen, Qt::QueuedConnection);
        } else if (!handle.isExposed() && exposed) {
            // Minimized or hidden: the user put it away, and an ask could bring it back.
            end();
        }
    } else if (watched == &window && event->type() == QEvent::WindowBlocked) {
        // A box over the window asks for the keyboard itself, and asks for it back as it closes.
        end();
    }
    return false;
}

void FocusReturn::keyboardCame()
{
    state.windowHadTheKeyboard = true;
    lastKnown = {DesktopFocus::Holder::ThisWindow};
    again.stop();
}

void FocusReturn::keyboardMoved(const DesktopFocus& now)
{
    if (ended)
        return;
    lastKnown = now;
    again.stop();
    switch (nextWatchStep(now, state)) {
    case WatchStep::End:
        end();
        break;
    case WatchStep::AskAgain:
        ask();
        break;
    case WatchStep::Wait:
        break;
    }
}

void FocusReturn::ask()
{
    window.activateWindow();
    askedOnScreen();
}

void FocusReturn::askedOnScreen()
{
    desktop->takeKeyboardIfWindowManagerGone();
    again.start(AskAgainMilliseconds);
}

} // namespace

void giveFocusBack(QWidget& window, FocusAsked why)
{
    if (asking)
        asking->end();
    if (!window.windowHandle()) {
        window.activateWindow();
        return;
    }
    asking = new FocusReturn(window, why);
}
