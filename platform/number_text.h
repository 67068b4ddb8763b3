#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as the user types them and as the probability label shows them, the same in every locale.

// Reads a signed decimal with a comma or a dot and optional surrounding spaces ("-3", " 119,9 ", ".5"),
// as the float nearest to it (widened to a double for the comparisons with the bands). Anything else is not
// a number and gives nothing; a decimal too large for a float reads as infinity, one too small as 0.
std::optional<double> ParseNumber(std::string_view text);

// The shortest text that ParseNumber reads back as the same float, with a decimal comma and no exponent.
std::string FormatNumber(float value);
