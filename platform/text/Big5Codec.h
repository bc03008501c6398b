#pragma once
// The two halves behind Big5.h: Big5Windows.cpp (the system's code page 950)
// and Big5Iconv.cpp (iconv, corrected to the Windows table). Internal.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text::detail {

inline constexpr char32_t kReplacement = 0xFFFD;

// Length of the unit that starts at `bytes[0]`: 2 for a lead byte
// (0x81-0xFE) followed by a trail byte (0x40-0x7E, 0xA1-0xFE), else 1.
inline size_t UnitLength(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x81 || lead > 0xFE || bytes.size() < 2) return 1;
    const auto trail = static_cast<unsigned char>(bytes[1]);
    return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE) ? 2 : 1;
}

// Code points of `bytes`; an undefined unit becomes kReplacement.
std::u32string DecodeBig5(std::string_view bytes);

// Bytes of `text`; a code point without a code is written as "?" and
// appended to `missing` (duplicates are removed by the caller).
std::string EncodeBig5(std::u32string_view text, std::vector<char32_t>& missing);

}  // namespace platform::text::detail
