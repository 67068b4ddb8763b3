#include "number_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSeparator(char c) { return c == ',' || c == '.'; }

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view spaces = " \t";
    const auto first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

// from_chars leaves the value alone when it is out of range: a nonzero whole part means the decimal
// overflowed, anything else that it underflowed.
float outOfRangeValue(std::string_view unsignedDecimal)
{
    const auto wholePart = unsignedDecimal.substr(0, unsignedDecimal.find('.'));
    const bool overflowed = std::any_of(wholePart.begin(), wholePart.end(), [](char c) { return c != '0'; });
    return overflowed ? std::numeric_limits<float>::infinity() : 0.0f;
}

} // namespace

std::optional<double> ParseNumber(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    const auto separators = std::count_if(text.begin(), text.end(), isSeparator);
    const bool onlyDigitsAndSeparators = std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c) || isSeparator(c); });
    const bool hasDigit = std::any_of(text.begin(), text.end(), isDigit);
    if (!onlyDigitsAndSeparators || !hasDigit || separators > 1)
        return std::nullopt;

    std::string decimal(text);
    std::replace(decimal.begin(), decimal.end(), ',', '.');

    // Rounded once, straight to the nearest float: by way of a double, a text near the midpoint between
    // two floats could end on the wrong one.
    float value = 0.0f;
    const char* const end = decimal.data() + decimal.size();
    const auto [stop, error] = std::from_chars(decimal.data(), end, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range)
        value = outOfRangeValue(decimal);
    else if (error != std::errc{} || stop != end)
        return std::nullopt;
    return negative ? -value : value;
}

std::string FormatNumber(float value)
{
    // Wide enough for any finite float in fixed notation: 39 whole digits, or 45 zeros after the point.
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    assert(error == std::errc{});
    std::string text(buffer.data(), end);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}
