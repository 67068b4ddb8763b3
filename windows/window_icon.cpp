/*
 * Sets the application's icon once, just after the first paint event of a top-level widget.
 */
#include "window_icon.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>

namespace {

QIcon programIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/pictures/icon-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/pictures/icon-32.png"), QSize(32, 32));
    return icon;
}

class IconAfterFirstFrame final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application also sees events of objects that are not widgets, so the
        // type is checked before the cast.
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            // The filter runs before the window handles this paint, so the icon waits for a later
            // turn of the event loop.
            QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(programIcon()); });
            // Deferred, since the object is still running its own method.
            deleteLater();
        }
        return false;
    }
};

} // namespace

void installIconAfterFirstFrame(QApplication& application)
{
    application.installEventFilter(new IconAfterFirstFrame(&application));
}
