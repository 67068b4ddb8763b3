#include "desktop_focus.h"

// Windows moves the foreground by its own rules, which let no program take it from another that the user
// turned to, and hands it back to a box's owner by itself: the window asks once, and no test of the
// Windows program under Wine needs more.
void hearDesktopFocus() {}

std::unique_ptr<DesktopFocusEvents> listenToDesktopFocus(QWindow&, DesktopFocusNews)
{
    return nullptr;
}
