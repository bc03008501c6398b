#pragma once
// The integers of INI files: decimal ("-12", "+7") or hexadecimal ("0x1F",
// "$1F") in the 32-bit range. Portable, so the native build fuzzes it;
// platform::win::ReadIniInteger reads values through it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::text {

// Nothing for anything else (blanks, a sign alone, a value out of range).
std::optional<int32_t> ParseIniInteger(std::string_view text);

}  // namespace platform::text
