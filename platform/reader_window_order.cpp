#include "reader_window_order.h"

#ifndef Q_OS_WIN
#include "accessible_role.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// Qt's AT-SPI bridge sends a window's activation twice, from two events:
// - `QWidgetWindow` turns the platform's FocusOut and FocusIn into `QAccessible::StateChanged` (active),
//   which the bridge sends as `window:deactivate` of the window left, then `window:activate` of the one
//   entered;
// - the bridge's own application event filter sends `QEvent::WindowActivate` and `WindowDeactivate`,
//   which come in the other order.
// The FocusOut of a program window is held back, so the first telling is the window entered. A window
// that hides with the focus gets its WindowDeactivate before the window below gets anything; that is held
// back too. The bridge reinstalls its filter whenever readers change what they listen to, and the filter
// installed last sees an event first, so this one installs itself again as a window is about to close.
class WindowEnteredFirst final : public QObject {
public:
    using QObject::QObject;

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            if (isTopLevelWidget(watched))
                QCoreApplication::instance()->installEventFilter(this);
            return false;
        case QEvent::WindowDeactivate:
            return event->spontaneous() && isHiding(watched);
        case QEvent::FocusOut:
            // Qt's widget windows do nothing with the platform's FocusOut but tell a reader.
            return watched->isWindowType() && isProgramWindow(watched);
        default:
            return false;
        }
    }

    static bool isTopLevelWidget(const QObject* object)
    {
        return object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow();
    }

    // A window on its way off the screen: still visible to the widgets, no longer mapped by the platform.
    static bool isHiding(const QObject* object)
    {
        if (!isTopLevelWidget(object))
            return false;
        const auto* window = static_cast<const QWidget*>(object);
        return window->isVisible() && !window->testAttribute(Qt::WA_Mapped);
    }

    static bool isProgramWindow(const QObject* handle)
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [handle](const QWidget* window) {
            return window->windowHandle() == handle && readAsWindow(*window);
        });
    }
};

} // namespace

void installReaderWindowOrder()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    QCoreApplication::instance()->installEventFilter(new WindowEnteredFirst(QCoreApplication::instance()));
}
#else
void installReaderWindowOrder() {}
#endif
