#include "accessible_role.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

constexpr char RoleProperty[] = "accessibleRole";

// Qt's AT-SPI bridge sends `window:activate` and `window:deactivate` as the platform's focus enters or
// leaves a window, with the window's state as it stands then; Qt's widgets change their active window
// only just after, so the window left was sent as active and the one entered as inactive, which a reader
// that is behind takes as the last word. A program window's active state follows the platform's focus
// window, which has changed by then.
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

bool readAsWindow(const QWidget& widget)
{
    return widget.property(RoleProperty).toInt() == static_cast<int>(QAccessible::Window);
}

void installAccessibleRoles()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    QAccessible::installFactory(interfaceWithRole);
}
