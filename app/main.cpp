#include "bus_probes.h"
#include "command_line.h"
#include "focus_return.h"
#include "form1.h"
#include "program_identity.h"
#include "program_look.h"
#include "x_display.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char* argv[])
{
    const CommandLineRequest request = readCommandLine(argumentsOf(argc, argv));
    if (request.endWith) {
        print(*request.endWith == 0 ? stdout : stderr, request.text);
        return *request.endWith;
    }

    const std::string chosenPlatform = request.platform.isEmpty() ? environment("QT_QPA_PLATFORM") : request.platform.toStdString();
    std::string accessibilityBusOnDisplay;
    const DisplayChoice display = chooseDisplay({chosenPlatform, environment("DISPLAY"), environment("WAYLAND_DISPLAY")},
                                                xDisplayProbe(accessibilityBusOnDisplay));
    if (display.problem) {
        std::fprintf(stderr, "%s\n", display.problem->c_str());
        return 1;
    }
    if (!display.platform.empty())
        qputenv("QT_QPA_PLATFORM", display.platform.c_str());
    // A bus that does not answer at once is left out, so that nothing in Qt waits on it.
    const BusChoice buses = chooseBuses({environment("DBUS_SESSION_BUS_ADDRESS"), environment("AT_SPI_BUS_ADDRESS")},
                                        busProbes(accessibilityBusOnDisplay));
    for (const auto& [name, value] : buses.environment)
        qputenv(name.c_str(), value.c_str());
    for (const std::string& notice : buses.notices)
        std::fprintf(stderr, "%s\n", notice.c_str());

    QApplication application(argc, argv);
    QApplication::setApplicationName(QLatin1String(ProgramName));
    QApplication::setApplicationVersion(QLatin1String(ProgramVersion));
    QGuiApplication::setDesktopFileName(QLatin1String(ProgramAppId));
    applyProgramLook(application);

    // The window destroys itself when it is closed; the program ends when its last window is closed.
    auto* form1 = new Form1;
    form1->show();
    // Some window managers give no focus to a window that keeps out of the taskbar, or give it before
    // they have placed a window on a busy desktop; it asks for it until it has it.
    giveFocusBack(*form1);
    return QApplication::exec();
}
