#pragma once
// Text in code page 950 (Big5 with the Windows extensions): the only place
// where the suite turns its UTF-8 text into the bytes it stores or sends,
// and back. Windows builds call the system's code page 950; native builds
// use iconv's CP950 corrected to the same table (see Big5Iconv.cpp), so
// both produce the same bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

struct Big5Text {
    // The encoded bytes; a character in `Missing` is written as "?".
    std::string Bytes;
    // Characters code page 950 cannot hold, each once, in order of first
    // appearance. Invalid UTF-8 counts as U+FFFD.
    std::vector<char32_t> Missing;

    bool Complete() const { return Missing.empty(); }
};

// UTF-8 -> code page 950.
Big5Text ToBig5(std::string_view utf8);

// Code page 950 -> UTF-8. A byte or pair that code page 950 does not define
// becomes U+FFFD; nothing is dropped.
std::string FromBig5(std::string_view big5);

// The longest start of `big5` of at most `maxBytes` bytes that ends on a
// character boundary, for the fixed slots of records: a lead byte
// (0x81-0xFE) with a trail byte (0x40-0x7E, 0xA1-0xFE) is one character and
// is never split (the trail byte may be "\" or a letter); a lead byte left
// at the end without its trail byte is dropped.
std::string_view CutBig5(std::string_view big5, size_t maxBytes);

// UTF-8 of one code point (U+FFFD for a value that is not one).
std::string Utf8Of(char32_t codePoint);

// UTF-8 -> code points; each invalid sequence becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace platform::text
