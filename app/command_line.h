#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for: to show the windows, or to print a text and end without a window.
struct CommandLineRequest {
    // The exit status when the program ends at once: 0 after --help or --version, 2 after a mistake.
    std::optional<int> endWith;
    // Printed before ending: to standard output when all went well, to standard error otherwise.
    QString text;
    // Qt's -platform option, which Qt itself takes out of the arguments later.
    QString platform;
};

CommandLineRequest readCommandLine(const QStringList& arguments);
