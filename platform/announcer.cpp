#include "announcer.h"

#include "accessible_role.h"

Announcer::Announcer(QWidget& window)
    : QWidget(&window)
{
    setObjectName(QStringLiteral("Announcer"));
    setAccessibleRole(*this, QAccessible::Notification);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // It takes one pixel in the window's corner and draws nothing there.
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::announce(const QString& text)
{
    hide();
    setAccessibleName(text);
    show();
}
