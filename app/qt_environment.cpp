/*
 * Writes the settled variables into the process environment in list order, replacing values
 * already there.
 */
#include "desktop_session.h"

#include <QByteArray>
#include <QtGlobal>

void setQtEnvironment(const DesktopSessionStart& session)
{
    for (const auto& [name, value] : session.qtEnvironment)
        qputenv(name.c_str(), QByteArray::fromStdString(value));
}
