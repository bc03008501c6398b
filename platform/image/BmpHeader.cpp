/*
 * Reads the width and height a BMP info header states and checks their product against
 * kMostPicturePixels, without touching the pixel data.
 */
#include "platform/image/BmpHeader.h"

#include "platform/image/JpegDecode.h"

namespace platform::image {

namespace {

constexpr size_t kFileHeaderSize = 14;

// Least significant byte first: bytes 28 00 00 00 give 40.
uint32_t Little(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

// Negating in unsigned arithmetic gives INT32_MIN a magnitude of 2147483648 instead of
// overflowing.
uint32_t Magnitude(int32_t value) {
    return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

}  // namespace

std::optional<BmpSize> ReadBmpSize(const uint8_t* data, size_t size) {
    // 18 bytes reach the end of the info header's own size field.
    if (!data || size < kFileHeaderSize + 4) return std::nullopt;
    const uint8_t* info = data + kFileHeaderSize;
    const uint32_t infoSize = Little(info, 4);
    if (infoSize == 12) {  // the old core header: 16-bit sizes
        if (size < kFileHeaderSize + 12) return std::nullopt;
        return BmpSize{Little(info + 4, 2), Little(info + 6, 2)};
    }
    // Sizes 13 to 39 are refused; every size from 40 up, 124 included, has 32-bit sizes at info+4
    // and info+8.
    if (infoSize < 40 || size < kFileHeaderSize + 12) return std::nullopt;
    // Height is negative for rows that run top-down.
    return BmpSize{Magnitude(static_cast<int32_t>(Little(info + 4, 4))),
                   Magnitude(static_cast<int32_t>(Little(info + 8, 4)))};
}

bool IsBmpWithinLimits(const uint8_t* data, size_t size) {
    const std::optional<BmpSize> bmp = ReadBmpSize(data, size);
    return bmp && bmp->Width > 0 && bmp->Height > 0 &&
           uint64_t(bmp->Width) * bmp->Height <= kMostPicturePixels;
}

}  // namespace platform::image
