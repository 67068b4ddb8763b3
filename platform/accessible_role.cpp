#include "accessible_role.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

constexpr char RoleProperty[] = "accessibleRole";

// Qt tells a screen reader of a window's activation as the platform's focus leaves or enters the window,
// and sends the window's active state as it stands then. Qt's widgets count a window active until the
// application's active window changes, which comes just after: the window being left was reported active
// and the window being entered inactive, and a reader that takes such an event as the last word goes back
// to the window the user has left. The platform's focus window has changed by then, so a program window's
// active state follows it.
class WindowView final : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QWindow* handle = widget()->windowHandle();
        state.active = handle && handle == QGuiApplication::focusWindow();
        return state;
    }
};

#ifndef Q_OS_WIN
// Qt tells a screen reader twice that the focus moved from one program window to another: first as the
// platform's focus leaves the one window and enters the other, the window left and then the window
// entered; then, as the widgets' active window changes, the window entered and then the window left. A
// reader that takes the first word (the window left) before the rest has come forgets where the focus
// was, and reads the window entered as if the focus had been in it all along: Orca 48 and 51 then leave
// out the window's description, which holds the secret window's answer and text. The first telling of a
// window left is held back, so a reader hears of the window entered first and of the window left after.
// A window that closes while it has the focus is told left as it hides, before the window below it can
// be told entered, and no telling of the window entered follows it: that deactivation is held back too,
// and a reader hears of the window entered and nothing of the one that is gone. Qt's own filter tells the
// reader of the widgets' activations, and whichever filter the application was given last sees an event
// first, so this one takes the first place again as a window is about to close.
// Qt's Windows backend tells UI Automation of the window left only in that first telling, so it stays.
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
            // Qt's widget windows do nothing with the platform's focus leaving them but tell a reader.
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
            return window->windowHandle() == handle &&
                   window->property(RoleProperty).toInt() == static_cast<int>(QAccessible::Window);
        });
    }
};
#endif

QAccessibleInterface* interfaceWithRole(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    const auto accessibleRole = static_cast<QAccessible::Role>(role.toInt());
    if (accessibleRole == QAccessible::Window)
        return new WindowView(widget, accessibleRole);
    return new QAccessibleWidget(widget, accessibleRole);
}

} // namespace

void setAccessibleRole(QWidget& widget, QAccessible::Role role)
{
    widget.setProperty(RoleProperty, static_cast<int>(role));
}

void installAccessibleRoles()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    QAccessible::installFactory(interfaceWithRole);
#ifndef Q_OS_WIN
    QCoreApplication::instance()->installEventFilter(new WindowEnteredFirst(QCoreApplication::instance()));
#endif
}
