#pragma once
// Reading and writing single values of INI files through the system's
// profile functions. Paths, sections, keys and values are UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::win {

// The value, or `fallback` when the file, section or key is missing.
// Values of any length are read whole.
std::string ReadIniString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view fallback);

// A decimal integer ("-12", "+7") or hexadecimal one ("0x1F", "$1F") in the
// 32-bit range; anything else, or a missing value, gives `fallback`.
int32_t ReadIniInteger(std::string_view file, std::string_view section, std::string_view key,
                       int32_t fallback);

// Creates the file, section or key as needed. False if the system refused.
bool WriteIniString(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view value);
bool WriteIniInteger(std::string_view file, std::string_view section, std::string_view key,
                     int32_t value);

// The integer syntax ReadIniInteger accepts.
std::optional<int32_t> ParseIniInteger(std::string_view text);

}  // namespace platform::win
