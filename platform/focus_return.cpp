#include "focus_return.h"

#include "desktop_focus.h"
#include "focus_return_rule.h"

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
// nothing: while the keyboard stays where the window asked it away from, the window reads again this
// often, and the reading decides, so that no ask goes out on a reading older than the last ask. No test
// fails without it any more: the guide's workaround table says why it stays.
constexpr int ReadAgainMilliseconds = 100;

// One window's asking for the keyboard, from the window manager. It ends itself, and it goes with its
// window.
class FocusReturn final : public QObject {
public:
    FocusReturn(QWidget& window, FocusAsked why);

    void end();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyboardCame();
    void keyboardMoved(const DesktopFocus& now);
    void onScreen();
    void ask(const DesktopFocus& basis);

    QWidget& window;
    QWindow& handle;
    AskingState state;
    std::unique_ptr<DesktopFocusEvents> desktop;
    QTimer time;
    QTimer stillAway;
    bool exposed = false;
    bool ended = false;
};

// Only the last window to ask keeps asking: the one opened last, or the one below a box that closed (no
// test fails without it: the guide's workaround table).
QPointer<FocusReturn> asking;

FocusReturn::FocusReturn(QWidget& window, FocusAsked why)
    : QObject(&window), window(window), handle(*window.windowHandle())
{
    time.setSingleShot(true);
    connect(&time, &QTimer::timeout, this, &FocusReturn::end);
    stillAway.setSingleShot(true);
    connect(&stillAway, &QTimer::timeout, this, [this] { desktop->readAgain(); });
    state.beganAtAClose = why == FocusAsked::OtherClosed;
    desktop = listenToDesktopFocus(handle, {.began = [this](std::uint32_t eventServed) { state.eventServed = eventServed; },
                                            .windowGotTheKeyboard = [this] { keyboardCame(); },
                                            .keyboardMoved = [this](const DesktopFocus& now) { keyboardMoved(now); },
                                            .windowPutAway = [this] { end(); }});
    // Where the desktop tells where the keyboard goes, the window asks only once it has read where the
    // keyboard went, never blind: the window manager usually gives a new window the keyboard itself, and
    // the user may have turned to another program meanwhile, which an ask made through Qt, with the time
    // of the last event Qt handled, would take it from (without it: other_program_keeps_focus.sh
    // --at-once over 50 ms under metacity, mutter and openbox, in at_once_table.sh).
    if (!desktop) {
        window.activateWindow();
        end();
        return;
    }
    handle.installEventFilter(this);
    window.installEventFilter(this);
    if (handle.isExposed()) {
        exposed = true;
        onScreen();
    }
}

// The time runs from here. A window not yet on screen starts once its first frame is drawn, so that the
// first frame waits for none of it.
void FocusReturn::onScreen()
{
    if (ended)
        return;
    time.start(AskingMilliseconds);
    desktop->windowOnScreen();
}

void FocusReturn::end()
{
    if (ended)
        return;
    ended = true;
    time.stop();
    stillAway.stop();
    deleteLater();
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (ended)
        return false;
    if (watched == &handle && event->type() == QEvent::Expose && handle.isExposed() && !exposed) {
        exposed = true;
        QMetaObject::invokeMethod(this, &FocusReturn::onScreen, Qt::QueuedConnection);
    } else if (watched == &window && event->type() == QEvent::WindowBlocked) {
        // A box over the window asks for the keyboard itself, and asks for it back as it closes (no test
        // fails without it: the guide's workaround table).
        end();
    }
    return false;
}

void FocusReturn::keyboardCame()
{
    state.windowHadTheKeyboard = true;
    stillAway.stop();
}

void FocusReturn::keyboardMoved(const DesktopFocus& now)
{
    if (ended)
        return;
    stillAway.stop();
    switch (nextAskStep(now, state)) {
    case AskStep::End:
        end();
        break;
    case AskStep::AskAgain:
        ask(now);
        break;
    case AskStep::Wait:
        break;
    }
}

void FocusReturn::ask(const DesktopFocus& basis)
{
    desktop->askForKeyboard(basis, askTime(basis, state));
    stillAway.start(ReadAgainMilliseconds);
}

} // namespace

void giveKeyboardTo(QWidget& window, FocusAsked why)
{
    if (asking)
        asking->end();
    if (!window.windowHandle()) {
        window.activateWindow();
        return;
    }
    asking = new FocusReturn(window, why);
}
