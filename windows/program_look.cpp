#include "program_look.h"

#include "accessible_role.h"
#include "caption_room_style.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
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

// The window manager draws the icon beside a window, not in it, so the icon is decoded only once the
// first window has been drawn: the first frame comes sooner, with less memory taken before it.
class IconAfterFirstFrame final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(programIcon()); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void applyProgramLook(QApplication& application)
{
#ifdef ORACULON_BUNDLED_FONTS
    // The Windows program carries them, for the machines that lack the faces the layouts name.
    const QDir bundled(QStringLiteral(":/fonts"));
    for (const QString& font : bundled.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(bundled.filePath(font));
#endif
    // Liberation's faces keep the widths of the faces the layouts were drawn with and have Cyrillic letters.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    application.setFont(layoutFont("MS Sans Serif", 8, false));
    application.setStyle(new CaptionRoomStyle);
    application.installEventFilter(new IconAfterFirstFrame(&application));
    installAccessibleRoles();
}

QFont layoutFont(const char* face, double points, bool bold)
{
    QFont font(QString::fromLatin1(face));
    font.setPointSizeF(points);
    font.setBold(bold);
    // Drawn smooth whatever the desktop's font smoothing says: without it, at 8 points on a desktop with
    // smoothing off (a fresh Wine prefix), the one-pixel stems of "!" were not drawn at all.
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
