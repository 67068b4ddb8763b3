#include "desktop_focus.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <windows.h>

namespace {

// Windows names the foreground window, which belongs to a process; a window not shown has the keyboard
// of nobody.
DesktopFocus holderOf(HWND foreground, HWND window)
{
    if (!foreground || !IsWindowVisible(foreground))
        return {};
    if (foreground == window)
        return {DesktopFocus::Holder::ThisWindow};
    DWORD process = 0;
    GetWindowThreadProcessId(foreground, &process);
    if (process == GetCurrentProcessId())
        return {DesktopFocus::Holder::AnotherOfThisProgram};
    return {DesktopFocus::Holder::OtherProgram, reinterpret_cast<std::uintptr_t>(foreground)};
}

// Windows tells the window procedure, in order, of the window's activation and of the program losing the
// foreground to another program; Qt hands both to native event filters before it handles them. It moves
// the foreground between the program's own windows itself (to the owner as a box closes).
class WindowsFocusEvents final : public DesktopFocusEvents, public QAbstractNativeEventFilter {
public:
    WindowsFocusEvents(QWindow& window, DesktopFocusNews news)
        : window(reinterpret_cast<HWND>(window.winId())), news(std::move(news)),
          start(holderOf(GetForegroundWindow(), this->window))
    {
        // Qt takes the filter out again as the listener goes, with the window's asking.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    DesktopFocus atStart() override
    {
        return start;
    }

    // Windows itself has the say over the foreground.
    void takeKeyboardIfWindowManagerGone() override {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG& msg = *static_cast<const MSG*>(message);
        if (msg.message == WM_ACTIVATE && msg.hwnd == window && LOWORD(msg.wParam) != WA_INACTIVE)
            news.windowGotTheKeyboard();
        else if (msg.message == WM_ACTIVATEAPP && !msg.wParam)
            news.keyboardMoved(holderOf(GetForegroundWindow(), window));
        return false;
    }

private:
    HWND window;
    DesktopFocusNews news;
    DesktopFocus start;
};

} // namespace

std::unique_ptr<DesktopFocusEvents> listenToDesktopFocus(QWindow& window, DesktopFocusNews news)
{
    if (QGuiApplication::platformName() != QLatin1String("windows") || !window.handle())
        return nullptr;
    return std::make_unique<WindowsFocusEvents>(window, std::move(news));
}
