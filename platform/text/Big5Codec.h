#pragma once
// The two halves behind Big5.h: Big5Windows.cpp (the system's code page 950)
// and Big5Iconv.cpp (iconv, corrected to the Windows table). Internal.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text::detail {

inline constexpr char32_t kReplacement = 0xFFFD;

inline bool IsLeadByte(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return b >= 0x81 && b <= 0xFE;
}
inline bool IsTrailByte(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
}

// Length of the unit that starts at `bytes[0]`: 2 for a lead byte
// (0x81-0xFE) followed by a trail byte (0x40-0x7E, 0xA1-0xFE), else 1.
inline size_t UnitLength(std::string_view bytes) {
    return bytes.size() >= 2 && IsLeadByte(bytes[0]) && IsTrailByte(bytes[1]) ? 2 : 1;
}

// Code points of `bytes`; an undefined unit becomes kReplacement.
std::u32string DecodeBig5(std::string_view bytes);

// Bytes of `text`; a code point without a code is written as "?" and
// appended to `missing` (duplicates are removed by the caller).
std::string EncodeBig5(std::u32string_view text, std::vector<char32_t>& missing);

}  // namespace platform::text::detail
