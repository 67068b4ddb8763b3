#include "process_hooks.h"

#include "accessible_role.h"
#include "caption_room_style.h"
#include "desktop_focus.h"
#include "reader_window_order.h"
#include "taskbar_skip.h"
#include "window_icon.h"

#include <QApplication>

// Three of these see a window's activation: the roles (a window's active state as a reader asks for it),
// the window order (which of Qt's two tellings of it a reader hears first) and, per window, the focus
// return of platform/focus_return.cpp (which only asks the window manager, and takes no event); none
// changes what the others see.
void installProcessHooks(QApplication& application)
{
    application.setStyle(new CaptionRoomStyle);
    installIconAfterFirstFrame(application);
    installAccessibleRoles();
    installReaderWindowOrder();
    installTaskbarSkip();
    hearDesktopFocus();
}
