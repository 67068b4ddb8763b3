#pragma once

#include <QString>

#include <cstdio>

// Writes a text for the user to standard output or standard error, in the encoding of the terminal.
// On Windows the program has no console of its own and writes to the one it was started from, if any.
void printText(std::FILE* stream, const QString& text);
