#include "program_window.h"

#include "accessible_role.h"
#include "taskbar_skip.h"
#include "window_keys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShortcut>
#include <QShowEvent>

ProgramWindow::ProgramWindow(Border border, Taskbar taskbar, Escape escape, QSize clientSize)
    : taskbar_(taskbar)
{
    // Known to a screen reader as a window, so that its title is read; set before anything below reports
    // a change, which may already make the window's interface.
    setAccessibleRole(*this, QAccessible::Window);
    Qt::WindowFlags flags = Qt::Window;
    if (border == Border::Fixed) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
#ifdef Q_OS_WIN
        // Windows draws a close box only on a dialog or beside a system menu; as a dialog the window has
        // the thin fixed frame and no icon in its title bar. Without a parent it stays a window of its own.
        flags |= Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
#endif
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    setWindowFlags(flags);
    setFixedSize(clientSize);
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt clears this at every change of the flags; the program ends only when every window with it is closed.
    setAttribute(Qt::WA_QuitOnClose);
    addWindowKeys(*this);
    // From wherever the focus is in the window.
    if (escape == Escape::Closes)
        connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
}

// The desktop forgets the request whenever the window is hidden, so it is made at every showing. Qt
// sends the show event, which is not spontaneous, before it shows the native window.
void ProgramWindow::showEvent(QShowEvent* event)
{
    if (taskbar_ == Taskbar::LeftOut && !event->spontaneous())
        askToSkipTaskbar(*this);
    QWidget::showEvent(event);
}

// A box holds the handler that opened it until the user answers it, and is destroyed with the window
// that owns it. Qt already keeps the desktop's close box and the keys from a window that a box blocks;
// an assistive tool can still press that window's buttons, and Exit would then destroy the box under
// its handler. So a blocked window stays open, whatever asks it to close.
void ProgramWindow::closeEvent(QCloseEvent* event)
{
    const QWidget* box = QApplication::activeModalWidget();
    if (box && box != this) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
