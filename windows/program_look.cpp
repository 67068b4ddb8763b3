#include "program_look.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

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
