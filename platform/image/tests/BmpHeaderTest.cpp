/*
 * Builds minimal BMP headers of chosen info-header size and dimensions and checks
 * IsBmpWithinLimits on each: core and large headers, a negative height, the pixel limit, a zero
 * width and input cut short.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/image/BmpHeader.h"

namespace platform::image {
namespace {

// A file header and an info header of `infoSize` bytes stating the size.
std::vector<uint8_t> BmpHeaders(uint32_t infoSize, int32_t width, int32_t height) {
    // Only the signature, the info size and the two sizes are written; every other byte stays
    // zero.
    std::vector<uint8_t> bytes(14 + infoSize, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    const auto put = [&](size_t at, uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
    };
    put(14, infoSize, 4);
    if (infoSize == 12) {
        // The core header holds 16-bit sizes at offsets 18 and 20; put keeps the low two bytes.
        put(18, uint32_t(width), 2);
        put(20, uint32_t(height), 2);
    } else {
        put(18, uint32_t(width), 4);
        put(22, uint32_t(height), 4);
    }
    return bytes;
}

TEST(BmpHeader, RefusesFromTheHeaderAPictureBeyondTheLimit) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool within;
    } cases[] = {
        {"a small picture", BmpHeaders(40, 120, 80), true},
        {"rows top-down", BmpHeaders(40, 120, -80), true},
        {"a core header", BmpHeaders(12, 300, 200), true},
        {"a version 5 header", BmpHeaders(124, 8000, 8000), true},
        {"one pixel more than the limit", BmpHeaders(40, 8000, 8001), false},
        {"the largest sizes", BmpHeaders(40, INT32_MAX, INT32_MIN), false},
        {"no width", BmpHeaders(40, 0, 80), false},
        {"a header of no known size", BmpHeaders(20, 10, 10), false},
        {"cut before its sizes",
         std::vector<uint8_t>{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 1}, false},
    };
    // 8000 x 8000 is exactly 64,000,000 pixels and passes while one row more fails; INT32_MIN as a
    // height has magnitude 2^31; the 19-byte case states 40 but ends before its sizes.
    for (const Case& c : cases)
        EXPECT_EQ(IsBmpWithinLimits(c.bytes.data(), c.bytes.size()), c.within) << c.name;
}

}  // namespace
}  // namespace platform::image
