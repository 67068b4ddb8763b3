#include "accessible_role.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace {

constexpr char RoleProperty[] = "accessibleRole";

QAccessibleInterface* interfaceWithRole(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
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
