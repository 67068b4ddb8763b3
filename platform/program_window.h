#pragma once

#include <QSize>
#include <QWidget>

enum class Border {
    // A title bar with a close box only; the user cannot resize the window.
    Fixed,
    // No title bar and no frame at all.
    None,
};

enum class Taskbar { Listed, LeftOut };

// Whether Escape closes the window, as it does a window that only shows something.
enum class Escape { Ignored, Closes };

// One of the program's windows: parentless, with its border, a fixed client size, a taskbar button or
// none, destroyed when closed, counted among the windows that keep the program running, and closed by
// the keys that close a desktop window or end its program, and by Escape where asked. A screen reader
// knows it as a window from its construction on, before the window that derives from it reports its
// title or builds its controls. While a box holds the program, the windows it blocks stay open.
class ProgramWindow : public QWidget {
    Q_OBJECT

public:
    ProgramWindow(Border border, Taskbar taskbar, Escape escape, QSize clientSize);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Taskbar taskbar_;
};
