#include "command_line.h"
#include "desktop_session.h"
#include "focus_return.h"
#include "form1.h"
#include "platform_notice.h"
#include "process_hooks.h"
#include "program_identity.h"
#include "program_look.h"
#include "text_output.h"

#include <QApplication>

#include <cstdio>
#include <string>

namespace {

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char* argv[])
{
    const CommandLineRequest request = readCommandLine(argumentsOf(argc, argv));
    if (request.endWith) {
        printText(*request.endWith == 0 ? stdout : stderr, request.text);
        return *request.endWith;
    }

    const DesktopSessionStart session = lookAtDesktopSession(request.platform.toStdString());
    if (session.problem) {
        std::fprintf(stderr, "%s\n", session.problem->c_str());
        return 1;
    }
    for (const std::string& notice : session.notices)
        std::fprintf(stderr, "%s\n", notice.c_str());
    setQtEnvironment(session);

    QApplication application(argc, argv);
    if (const auto notice = platformNotice(QGuiApplication::platformName().toStdString()))
        std::fprintf(stderr, "%s\n", notice->c_str());
    QApplication::setApplicationName(QLatin1String(ProgramName));
    QApplication::setApplicationVersion(QLatin1String(ProgramVersion));
    QGuiApplication::setDesktopFileName(QLatin1String(ProgramAppId));
    applyProgramLook(application);
    installProcessHooks(application);

    // The window destroys itself when it is closed; the program ends when its last window is closed.
    auto* form1 = new Form1;
    form1->show();
    // Some window managers give no keyboard to a new window, or pass over its ask on a busy desktop; it
    // asks again for a second while the keyboard is not with it.
    giveKeyboardTo(*form1, FocusAsked::WindowShown);
    return QApplication::exec();
}
