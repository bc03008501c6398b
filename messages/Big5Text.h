#pragma once
// Cutting code page 950 (Big5) text to the fixed slots of records.
#include <cstddef>
#include <string_view>

namespace messages {

// The longest start of `big5` of at most `maxBytes` bytes that ends on a
// character boundary: a lead byte (0x81-0xFE) with a trail byte (0x40-0x7E,
// 0xA1-0xFE) is one character and is never split; a lead byte left at the
// end without its trail byte is dropped.
std::string_view CutBig5(std::string_view big5, size_t maxBytes);

}  // namespace messages
