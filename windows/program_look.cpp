#include "program_look.h"

#include "accessible_role.h"

#include <QApplication>
#include <QIcon>

void applyProgramLook(QApplication& application)
{
    // Liberation's faces keep the widths of the faces the layouts were drawn with and have Cyrillic letters.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    application.setFont(layoutFont("MS Sans Serif", 8, false));

    QIcon icon;
    icon.addFile(QStringLiteral(":/pictures/icon-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/pictures/icon-32.png"), QSize(32, 32));
    application.setWindowIcon(icon);
    installAccessibleRoles();
}

QFont layoutFont(const char* face, double points, bool bold)
{
    QFont font(QString::fromLatin1(face));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
