#include "taskbar_skip.h"

#include <QWidget>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include "x11_replies.h"

// The window asks the window manager with a _NET_WM_STATE flag, which Qt keeps when it maps the
// window, so the flag is appended just before mapping.
void askToSkipTaskbar(QWidget& window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window.winId()), state,
                        XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
    xcb_flush(connection);
}

// The flag is set on each window as it shows; nothing waits for the process.
void installTaskbarSkip() {}
