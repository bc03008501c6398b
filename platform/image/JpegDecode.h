#pragma once
// JPEG to pixels and back through libjpeg, without windows: the part of the
// pictures that reads outside bytes, built natively (where it is fuzzed)
// and for Windows (platform/ui turns its pixels into a bitmap).
//
// Decoding is bounded, because a note's photo is any file a user or an
// imported note names and the picture is decoded on the UI thread:
//  - at most kMostPicturePixels pixels, checked from the header before
//    anything is allocated;
//  - at most kMostJpegScans scans: a progressive file of many scans would
//    take the thread for seconds on a picture of modest size;
//  - libjpeg's own working memory at most kMostJpegWorkingBytes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform::image {

inline constexpr uint64_t kMostPicturePixels = 64ull * 1000 * 1000;
inline constexpr int kMostJpegScans = 100;
inline constexpr uint64_t kMostJpegWorkingBytes = 256ull * 1024 * 1024;

enum class JpegResult {
    Decoded,
    Broken,       // not a JPEG, or data libjpeg cannot read
    Unsupported,  // CMYK and YCCK files
    TooLarge,     // more pixels than kMostPicturePixels, or more working memory
    TooManyScans,
    NoMemory,  // the target refused the pixels
};

// Where decoded pixels go, asked for once the size is known and accepted:
// width * height pixels, rows top-down without padding, each 0x00RRGGBB
// (bytes B, G, R, X); null refuses the picture.
using PixelTarget = std::function<uint32_t*(uint32_t width, uint32_t height)>;

// Grey-scale and colour files come out alike. A file cut short inside its
// picture data decodes with the rows that arrived (libjpeg fills the rest).
JpegResult DecodeJpeg(const uint8_t* data, size_t size, const PixelTarget& target);

// A picture's size in pixels. As the size a decoded picture must cover when
// it is only shown (both sides at least these), 0 x 0 asks for the whole
// picture.
struct PictureSize {
    uint32_t Width = 0;
    uint32_t Height = 0;
};
using CoverSize = PictureSize;
// The eighths n (1..8) of the smallest libjpeg scale n/8 at which a picture
// of width x height still covers `cover` (libjpeg rounds a scaled side
// up); 8, the whole picture, when no smaller scale does or nothing is
// asked.
int CoveringEighths(uint32_t width, uint32_t height, CoverSize cover);
// The same decoding, scaled by libjpeg's DCT to CoveringEighths: a photo of
// tens of megapixels shown in a window of one megapixel decodes a fraction
// of its pixels. The limits are the whole picture's; `wholeSize`, when
// given, receives the picture's own size once its header is read.
JpegResult DecodeJpeg(const uint8_t* data, size_t size, const PixelTarget& target, CoverSize cover,
                      PictureSize* wholeSize = nullptr);

struct Pixels {
    uint32_t Width = 0;
    uint32_t Height = 0;
    std::vector<uint32_t> Data;
};
// The same into memory of its own; nothing when refused.
std::optional<Pixels> DecodeJpeg(const uint8_t* data, size_t size, CoverSize cover = {});

// Baseline JPEG of `width` x `height` pixels laid out as above, at quality
// 1..100; empty on failure.
std::vector<uint8_t> EncodeJpeg(const uint32_t* pixels, uint32_t width, uint32_t height,
                                int quality);

}  // namespace platform::image
