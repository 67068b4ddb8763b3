#include "taskbar_skip.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>

#include <utility>

#include <windows.h>

namespace {

// Marks the native windows that keep out of the taskbar; Windows drops the mark with the window.
const wchar_t* const LeftOutMark = L"OraculonLeftOutOfTaskbar";

// Windows lists every shown window that has no owner and is not a tool window. The windows left out
// are owned by one window that is never shown, as the windows of a program without a taskbar button
// always were on Windows.
HWND hiddenOwner()
{
    static const HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                              GetModuleHandleW(nullptr), nullptr);
    return owner;
}

// Qt clears the owner of a window that has no transient parent just before it shows it, so the owner is
// set when Windows tells the window that it is being shown, before the taskbar sees it.
class OwnerOnShowing final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_SHOWWINDOW && msg->wParam && GetPropW(msg->hwnd, LeftOutMark))
            SetWindowLongPtrW(msg->hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hiddenOwner()));
        return false;
    }
};

} // namespace

void installTaskbarSkip()
{
    static OwnerOnShowing ownerOnShowing;
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    QCoreApplication::instance()->installNativeEventFilter(&ownerOnShowing);
}

void askToSkipTaskbar(QWidget& window)
{
    SetPropW(reinterpret_cast<HWND>(window.winId()), LeftOutMark, reinterpret_cast<HANDLE>(1));
}
