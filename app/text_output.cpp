#include "text_output.h"

#include <QByteArray>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// A windowed program's standard streams lead nowhere unless they were redirected; a console that
// started the program is reached through its own device names.
void reachParentConsole()
{
    static const bool reached = [] {
        if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN)
            return true;
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return false;
        return std::freopen("CONOUT$", "w", stdout) && std::freopen("CONOUT$", "w", stderr);
    }();
    (void)reached;
}
#else
void reachParentConsole() {}
#endif

} // namespace

void printText(std::FILE* stream, const QString& text)
{
    reachParentConsole();
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}
