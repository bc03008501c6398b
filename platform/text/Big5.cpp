/*
 * Converts between UTF-8 and code page 950 on top of the detail codec. ToBig5 turns UTF-8 into
 * code points with DecodeUtf8, passes them to detail::EncodeBig5, and collects the characters that
 * have no code. FromBig5 runs detail::DecodeBig5 and rebuilds UTF-8 with Utf8Of. Both pass
 * all-ASCII input through unchanged. CutBig5 walks units with detail::UnitLength, so a cut never
 * splits a lead/trail pair.
 */
#include "platform/text/Big5.h"

#include <algorithm>

#include "platform/text/Big5Codec.h"

namespace platform::text {

using detail::kReplacement;

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        // These hold the sequence length, the lead's payload bits and the smallest value that
        // length may encode. A lead of 0x80-0xC1 or 0xF5-0xFF leaves length at 0 and becomes one
        // U+FFFD for that byte alone, so C0 80 gives two.
        size_t length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2, value = b0 & 0x1F, minimum = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3, value = b0 & 0x0F, minimum = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4, value = b0 & 0x07, minimum = 0x10000;
        }
        // A broken sequence becomes one U+FFFD for the bytes read so far.
        size_t taken = 1;
        bool valid = length != 0;
        for (; valid && taken < length; ++taken) {
            // A byte past the end reads as 0, which fails the continuation test, so E4 B8 at the
            // end becomes one U+FFFD and consumes both bytes.
            const auto b =
                i + taken < utf8.size() ? static_cast<unsigned char>(utf8[i + taken]) : 0;
            if ((b & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            value = (value << 6) | (b & 0x3F);
        }
        // A well-formed sequence that is overlong, a surrogate or above U+10FFFF still consumes
        // its whole length, so ED A0 80 is one U+FFFD.
        if (valid && (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)))
            valid = false;
        out.push_back(valid ? value : kReplacement);
        i += taken;
    }
    return out;
}

std::string Utf8Of(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // Example: U+00E9 gives 0xC0|0x03 and 0x80|0x29, that is C3 A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

Big5Text ToBig5(std::string_view utf8) {
    Big5Text result;
    // Plain ASCII is the same in both encodings.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; })) {
        result.Bytes.assign(utf8);
        return result;
    }
    std::vector<char32_t> missing;
    result.Bytes = detail::EncodeBig5(DecodeUtf8(utf8), missing);
    for (char32_t c : missing) {
        if (std::find(result.Missing.begin(), result.Missing.end(), c) == result.Missing.end())
            result.Missing.push_back(c);
    }
    return result;
}

std::string_view CutBig5(std::string_view big5, size_t maxBytes) {
    size_t end = 0;
    while (end < big5.size()) {
        const std::string_view rest = big5.substr(end);
        if (rest.size() == 1 && detail::IsLeadByte(rest[0])) break;  // its trail byte is missing
        const size_t width = detail::UnitLength(rest);
        // Example: B3 5C 'a' 'b' with maxBytes 3 takes the pair (end 2), then 'a' (end 3), and
        // stops before 'b'.
        if (end + width > maxBytes) break;
        end += width;
    }
    return big5.substr(0, end);
}

std::string FromBig5(std::string_view big5) {
    if (std::all_of(big5.begin(), big5.end(), [](char c) { return (c & 0x80) == 0; }))
        return std::string(big5);
    std::string out;
    out.reserve(big5.size() * 3 / 2);
    for (char32_t c : detail::DecodeBig5(big5)) out += Utf8Of(c);
    return out;
}

}  // namespace platform::text
