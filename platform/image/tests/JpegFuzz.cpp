// Arbitrary bytes as a JPEG file. The contract: the decoder asks for pixels
// at most once, only for a picture of at most kMostPicturePixels, and
// reports a picture decoded only after it did; a small decoded picture
// encodes and decodes again at its size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/fuzz/FuzzCheck.h"
#include "platform/image/JpegDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::image;
    int asked = 0;
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    const JpegResult result = DecodeJpeg(data, size, [&](uint32_t w, uint32_t h) -> uint32_t* {
        ++asked;
        ORV_FUZZ_CHECK(w > 0 && h > 0 && uint64_t(w) * h <= kMostPicturePixels);
        width = w;
        height = h;
        // The fuzzer's memory limit is far below the decoder's: pictures of
        // more than four megapixels are refused here, as a system short of
        // memory would.
        if (uint64_t(w) * h > 4u << 20) return nullptr;
        pixels.assign(size_t(w) * h, 0);
        return pixels.data();
    });
    ORV_FUZZ_CHECK(asked <= 1);
    if (result == JpegResult::Decoded) {
        ORV_FUZZ_CHECK(asked == 1 && !pixels.empty());
        if (uint64_t(width) * height <= 256 * 256) {
            const std::vector<uint8_t> again = EncodeJpeg(pixels.data(), width, height, 75);
            const auto back = DecodeJpeg(again.data(), again.size());
            ORV_FUZZ_CHECK(back && back->Width == width && back->Height == height);
        }
    }
    return 0;
}
