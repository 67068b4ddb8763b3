/*
 * Turns the arguments into one of two outcomes: a text to print with an exit status, or a start
 * with the chosen platform. Parsing comes first, and its result is judged in a fixed order:
 * mistakes, then help, then version, then the normal start. Nothing is printed and the process is
 * not ended here; the caller does both from the returned request.
 */
#include "command_line.h"

#include "program_identity.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

// Windows has no key that ends a program; Alt+F4 closes one window there.
#ifdef Q_OS_WIN
constexpr const char* QuitKeyHelp = "";
#else
constexpr const char* QuitKeyHelp = " Ctrl+Q closes every window and ends the program.";
#endif

} // namespace

CommandLineRequest readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Without this mode, Qt would read -platform as a cluster of one-letter options beginning with
    // -p, and Qt's own single-dash spelling would be refused.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Oraculon: a fortune-telling toy in Russian. Type a wish and your age, press Start, and learn how likely "
        "the wish is to come true.\n\nKeys: Tab walks the controls, Space or Enter presses the focused button, F1 "
        "in the main window shows the hint that a click on the instructions shows, Escape closes the About and "
        "secret windows, and Ctrl+W closes the window it is pressed in.") + QLatin1String(QuitKeyHelp));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption platform(QStringLiteral("platform"),
                                      QStringLiteral("Show the windows through this Qt platform plugin (xcb, wayland, ...)."),
                                      QStringLiteral("name"));
    parser.addOptions({help, version, platform});

    // Qt names the program in its help only when an application object exists, and none does yet.
    const auto helpText = [&parser] {
        return parser.helpText().replace(QStringLiteral("<executable_name>"), QLatin1String(ProgramName));
    };
    const auto mistake = [&helpText](const QString& what) {
        // The help text opens with its usage line, so section 0 to 0 takes just that.
        const QString usage = helpText().section(QLatin1Char('\n'), 0, 0);
        // Both texts go through one arg call, so a %2 typed by the user inside the error is not
        // replaced by the usage line.
        return CommandLineRequest{2, QStringLiteral("oraculon: %1\n%2\nTry 'oraculon --help' for more.\n").arg(what, usage), {}};
    };
    // Unlike process(), parse() reports an unknown option or a missing value by returning false
    // and leaves the process running.
    if (!parser.parse(arguments))
        return mistake(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return mistake(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));
    // Tested after the mistakes: --help with a stray word ends with 2, while --help --version
    // prints the help.
    if (parser.isSet(help))
        return {0, helpText(), {}};
    if (parser.isSet(version))
        return {0, QStringLiteral("%1 %2\n").arg(QLatin1String(ProgramName), QLatin1String(ProgramVersion)), {}};
    // The value is empty when the option was not given.
    return {std::nullopt, {}, parser.value(platform)};
}
