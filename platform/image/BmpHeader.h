#pragma once
// The size a BMP file states, read before the system's loader is handed the
// file: the loader allocates what the header asks for, so a picture beyond
// kMostPicturePixels (JpegDecode.h) is refused from its header alone.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::image {

struct BmpSize {
    uint32_t Width = 0;
    uint32_t Height = 0;  // rows, whichever way they run
};

// The size in the info header after the file header; nothing when the
// bytes are too short for it or the header is of no known size.
std::optional<BmpSize> ReadBmpSize(const uint8_t* data, size_t size);

// True when the file states a size of at least one pixel and at most
// kMostPicturePixels.
bool IsBmpWithinLimits(const uint8_t* data, size_t size);

}  // namespace platform::image
