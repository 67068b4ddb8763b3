// Any text a user can type into the age field, and any float, through the number text conversions.
#include "number_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "%s: '%.*s'\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

// An accepted text as the C library reads numbers: without the spaces around it, with a dot.
std::string dotForm(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    std::string dot(text.substr(first, last - first + 1));
    for (char& c : dot) {
        if (c == ',')
            c = '.';
    }
    return dot;
}

void checkReading(std::string_view text)
{
    const auto value = ParseNumber(text);
    if (!value)
        return;
    if (std::isnan(*value))
        fail("reads as NaN", text);
    if (*value != static_cast<double>(static_cast<float>(*value)))
        fail("reads as no float", text);
    const std::string dot = dotForm(text);
    char* end = nullptr;
    const float byTheCLibrary = std::strtof(dot.c_str(), &end);
    if (end != dot.c_str() + dot.size())
        fail("accepted, but the C library reads only part of it", text);
    if (std::bit_cast<std::uint32_t>(static_cast<float>(*value)) != std::bit_cast<std::uint32_t>(byTheCLibrary))
        fail("reads otherwise than strtof", text);
}

void checkWriting(float value)
{
    if (!std::isfinite(value))
        return;
    const std::string text = FormatNumber(value);
    const auto back = ParseNumber(text);
    if (!back || std::bit_cast<std::uint32_t>(static_cast<float>(*back)) != std::bit_cast<std::uint32_t>(value))
        fail("does not read back as the float written", text);
    if (text.find_first_of("eE.") != std::string::npos)
        fail("written with an exponent or a dot", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkReading(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size >= sizeof(float)) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        checkWriting(std::bit_cast<float>(bits));
        // The same bits folded into [0, 112), where every probability lies.
        checkWriting(std::fmod(std::fabs(std::bit_cast<float>(bits)), 112.0f));
    }
    return 0;
}
