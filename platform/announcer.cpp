#include "announcer.h"

#include "accessible_role.h"

#include <QAccessible>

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
    setAccessibleName(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Sent from the window, which a screen reader knows as the active one, in its turn after what the
    // reader is saying about the press.
    QAccessibleAnnouncementEvent announcement(window(), text);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#elif defined(Q_OS_WIN)
    // Qt's Windows backend raises a value change whose value is a text as a UI Automation notification,
    // which Windows screen readers speak wherever the focus is; a widget that appears raises nothing there.
    QAccessibleValueChangeEvent change(window(), text);
    QAccessible::updateAccessibility(&change);
#else
    hide();
    show();
#endif
}
