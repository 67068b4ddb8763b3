#include "accessible_role.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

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
    if (!std::exchange(installed, true))
        QAccessible::installFactory(interfaceWithRole);
}
