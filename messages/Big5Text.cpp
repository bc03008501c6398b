/*
 * Cuts Big5 text to a byte limit by walking it from the start, one character at a time. The walk
 * stops before a character that would pass maxBytes, or at a final lead byte that has no trail
 * byte.
 */
#include "messages/Big5Text.h"

namespace messages {

namespace {

bool IsLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}
bool IsTrail(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
}

}  // namespace

std::string_view CutBig5(std::string_view big5, size_t maxBytes) {
    size_t end = 0;
    while (end < big5.size()) {
        const auto b = static_cast<unsigned char>(big5[end]);
        size_t width = 1;
        if (IsLead(b)) {
            if (end + 1 == big5.size()) break;  // its trail byte is missing
            // A lead byte followed by a byte outside the trail ranges counts as a one-byte
            // character by itself.
            if (IsTrail(static_cast<unsigned char>(big5[end + 1]))) width = 2;
        }
        if (end + width > maxBytes) break;
        end += width;
    }
    return big5.substr(0, end);
}

}  // namespace messages
