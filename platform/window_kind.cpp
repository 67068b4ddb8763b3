#include "window_kind.h"

#include "accessible_role.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#ifdef ORACULON_X11
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace {

#ifdef ORACULON_X11
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Qt has no setting for this. On X11 the window asks the window manager with a _NET_WM_STATE flag,
// which Qt keeps when it maps the window, so the flag is appended just before mapping.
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
#else
// Without X11 there is nobody to ask, and the window keeps its taskbar button.
void askToSkipTaskbar(QWidget&) {}
#endif

// The window manager drops the flag whenever the window is hidden, so it is asked for at every showing.
// Qt sends the show event, which is not spontaneous, before it maps the window.
class TaskbarSkipper final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            askToSkipTaskbar(static_cast<QWidget&>(*watched));
        return false;
    }
};

} // namespace

void setUpWindow(QWidget& window, Border border, Taskbar taskbar, QSize clientSize)
{
    Qt::WindowFlags flags = Qt::Window;
    if (border == Border::Fixed)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    else
        flags |= Qt::FramelessWindowHint;
    window.setWindowFlags(flags);
    window.setFixedSize(clientSize);
    window.setAttribute(Qt::WA_DeleteOnClose);
    // Qt clears this at every change of the flags; the program ends only when every window with it is closed.
    window.setAttribute(Qt::WA_QuitOnClose);
    // Known to a screen reader as a window, so that its title is read.
    setAccessibleRole(window, QAccessible::Window);
    if (taskbar == Taskbar::LeftOut)
        window.installEventFilter(new TaskbarSkipper(&window));
}
