/*
 * Parses an INI integer: an optional sign, then a 0x/0X or $ prefix for hexadecimal, then digits
 * that must fill the rest of the text. The digits are read as a 64-bit magnitude and accepted only
 * inside the int32 range, so "-0x80000000" yields INT32_MIN.
 */
#include "platform/text/IniInteger.h"

#include <charconv>

namespace platform::text {

std::optional<int32_t> ParseIniInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // from_chars accepts its own minus sign, so "--5" or "0x-5" would parse as -5; the check
    // magnitude < 0 refuses them.
    if (error != std::errc() || end != text.data() + text.size() || magnitude < 0)
        return std::nullopt;
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace platform::text
