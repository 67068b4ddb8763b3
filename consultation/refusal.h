#pragma once

#include <optional>
#include <string_view>

// Why a consultation is refused, checked in a fixed order; nothing when the entries may be answered.
std::optional<std::string_view> RefusalFor(std::string_view question, std::string_view age, std::string_view lastQuestion);
