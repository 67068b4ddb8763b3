#include "desktop_focus.h"

#include <QGuiApplication>

#include <windows.h>

// Windows names the foreground window, which belongs to a process; a window not shown has the keyboard
// of nobody.
DesktopFocus desktopFocus()
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return {};
    const HWND foreground = GetForegroundWindow();
    if (!foreground || !IsWindowVisible(foreground))
        return {DesktopFocus::Holder::NoWindow};
    DWORD process = 0;
    GetWindowThreadProcessId(foreground, &process);
    if (process == GetCurrentProcessId())
        return {DesktopFocus::Holder::ThisProgram};
    return {DesktopFocus::Holder::OtherProgram, reinterpret_cast<std::uintptr_t>(foreground)};
}
