/*
 * Tests the libjpeg decoder and encoder on pictures built from a synthetic gradient, encoded
 * baseline or progressive, some with their frame header rewritten to state another size. Each
 * refusal (broken data, too many pixels, too many scans, a target returning null), the scaled
 * decoding and round-trip colours are checked.
 */
#include "platform/image/JpegDecode.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace platform::image {
namespace {

// A photo-like picture: red across, blue down.
std::vector<uint32_t> Gradient(uint32_t width, uint32_t height) {
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] = (x * 255 / width) << 16 | (y * 255 / height);
    return pixels;
}

// A progressive file whose scan script sends every coefficient band of
// every component in a scan of its own: 1 + 3 * 63 scans, all valid.
std::vector<uint8_t> ProgressiveJpeg(uint32_t width, uint32_t height, bool oneScanPerBand) {
    const std::vector<uint32_t> pixels = Gradient(width, height);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    jpeg_mem_dest(&info, &output, &outputSize);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    std::vector<jpeg_scan_info> script;
    if (oneScanPerBand) {
        // The first scan carries the DC coefficients of all three components; each later scan
        // carries one AC band (1 to 63) of one component, 1 + 189 = 190 scans in all, beyond
        // kMostJpegScans.
        script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
        for (int component = 0; component < 3; ++component)
            for (int band = 1; band < 64; ++band)
                script.push_back({1, {component, 0, 0, 0}, band, band, 0, 0});
        // scan_info points into script, which must outlive jpeg_finish_compress; it lives to the
        // end of the function.
        info.scan_info = script.data();
        info.num_scans = static_cast<int>(script.size());
    } else {
        // libjpeg's standard progressive script, whose scans stay within kMostJpegScans.
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(
            const_cast<uint32_t*>(pixels.data() + size_t(info.next_scanline) * width));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The memory destination allocates with malloc, so the bytes are copied and the buffer freed.
    std::vector<uint8_t> bytes(output, output + outputSize);
    std::free(output);
    return bytes;
}

// The file with the frame header stating another size.
std::vector<uint8_t> StatingSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
    // Starts past the SOI marker; i + 9 < size keeps i + 8, the last byte written, in range.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        // SOF0 or SOF2: the marker, two length bytes and the precision byte precede the height and
        // the width, each big-endian.
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = uint8_t(height >> 8);
            jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8);
            jpeg[i + 8] = uint8_t(width);
            return jpeg;
        }
    }
    // Reached only when neither marker occurs; the test fails but goes on with the file unchanged.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

TEST(JpegDecode, DecodesWithinItsLimitsAndRefusesBeyondThem) {
    const std::vector<uint32_t> gradient = Gradient(64, 48);
    const std::vector<uint8_t> photo = EncodeJpeg(gradient.data(), 64, 48, 95);
    ASSERT_FALSE(photo.empty());
    const std::vector<uint8_t> manyScans = ProgressiveJpeg(32, 32, true);
    // 65000 x 65000 and 8001 x 8000 (64,008,000) exceed 64,000,000 pixels; a stated width of 0
    // comes back Broken rather than TooLarge, so libjpeg's header reading refuses it before
    // DecodeJpeg's own zero check.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        JpegResult expected;
        uint32_t width, height;  // of a decoded picture
    } cases[] = {
        {"a photo", photo, JpegResult::Decoded, 64, 48},
        {"a progressive photo", ProgressiveJpeg(40, 30, false), JpegResult::Decoded, 40, 30},
        {"cut inside its picture data", std::vector<uint8_t>(photo.begin(), photo.end() - 200),
         JpegResult::Decoded, 64, 48},
        {"cut inside its headers", std::vector<uint8_t>(photo.begin(), photo.begin() + 120),
         JpegResult::Broken, 0, 0},
        {"stating 65000 x 65000 pixels", StatingSize(photo, 65000, 65000), JpegResult::TooLarge, 0,
         0},
        {"stating 8001 x 8000 pixels", StatingSize(photo, 8001, 8000), JpegResult::TooLarge, 0, 0},
        {"stating no width", StatingSize(photo, 0, 48), JpegResult::Broken, 0, 0},
        {"of 190 scans", manyScans, JpegResult::TooManyScans, 0, 0},
        {"of no JPEG at all", std::vector<uint8_t>{'B', 'M', 0, 0}, JpegResult::Broken, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused case expects 0 x 0, so any target call for it also fails the size checks.
        int asked = 0;
        std::vector<uint32_t> pixels;
        const JpegResult result =
            DecodeJpeg(c.bytes.data(), c.bytes.size(), [&](uint32_t width, uint32_t height) {
                ++asked;
                EXPECT_EQ(width, c.width);
                EXPECT_EQ(height, c.height);
                pixels.assign(size_t(width) * height, 0);
                return pixels.data();
            });
        EXPECT_EQ(result, c.expected);
        // A refused picture is refused before its pixels are asked for.
        EXPECT_EQ(asked, result == JpegResult::Decoded ? 1 : 0);
    }
}

TEST(JpegDecode, APictureAtTheLimitReachesItsTarget) {
    // 8000 x 8000 is 64 megapixels: allowed, so the target is asked (and
    // here refuses, without the decoder allocating anything of that size).
    const std::vector<uint32_t> gradient = Gradient(16, 16);
    const std::vector<uint8_t> atLimit =
        StatingSize(EncodeJpeg(gradient.data(), 16, 16, 90), 8000, 8000);
    uint64_t askedPixels = 0;
    EXPECT_EQ(DecodeJpeg(atLimit.data(), atLimit.size(),
                         [&](uint32_t width, uint32_t height) -> uint32_t* {
                             askedPixels = uint64_t(width) * height;
                             return nullptr;
                         }),
              JpegResult::NoMemory);
    // With no cover the target is asked for the whole stated size, exactly the limit, since only
    // sizes above it are refused.
    EXPECT_EQ(askedPixels, kMostPicturePixels);
}

TEST(JpegDecode, WhatIsEncodedDecodesToTheSameColours) {
    const std::vector<uint32_t> gradient = Gradient(64, 48);
    const std::vector<uint8_t> jpeg = EncodeJpeg(gradient.data(), 64, 48, 100);
    const std::optional<Pixels> back = DecodeJpeg(jpeg.data(), jpeg.size());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Width, 64u);
    ASSERT_EQ(back->Height, 48u);
    // Every 97th of the 3072 pixels is sampled, 32 in all; shift 8 is green, zero throughout the
    // gradient.
    for (size_t i = 0; i < gradient.size(); i += 97) {
        for (int shift : {0, 8, 16}) {
            const int want = int(gradient[i] >> shift & 0xFF);
            const int got = int(back->Data[i] >> shift & 0xFF);
            EXPECT_NEAR(got, want, 8) << "pixel " << i << " channel " << shift;
        }
    }
    // Quality 0 lies outside 1..100 and null pixels are refused; both give empty output.
    EXPECT_TRUE(EncodeJpeg(gradient.data(), 64, 48, 0).empty());
    EXPECT_TRUE(EncodeJpeg(nullptr, 64, 48, 90).empty());
}

TEST(JpegDecode, APictureOnlyShownDecodesScaledToCoverItsPlace) {
    const struct {
        uint32_t width, height;
        CoverSize cover;
        int eighths;
    } scales[] = {
        {800, 600, {0, 0}, 8},          // the whole picture asked for
        {800, 600, {100, 75}, 1},       // exactly an eighth
        {800, 600, {101, 75}, 2},       // one pixel wider: the next scale
        {800, 600, {100, 76}, 2},       // one pixel higher
        {800, 600, {400, 300}, 4},      //
        {800, 600, {401, 300}, 5},      //
        {800, 600, {800, 600}, 8},      // the place is the picture
        {800, 600, {1600, 1200}, 8},    // never enlarged
        {9000, 7000, {1280, 1024}, 2},  // a 63-megapixel photo on a screen
        {7, 7, {1, 1}, 1},              // libjpeg rounds a side up
        {800, 600, {0, 300}, 4},        // only the height asked for
    };
    // For 800 x 600 over 101 x 75, one eighth gives a width of 100 < 101, two give 200; 9000 x
    // 7000 over 1280 x 1024 gives 1125 < 1280 at one eighth, so two; 7 x 7 at one eighth rounds (7
    // + 7) / 8 to 1; a zero width is always covered.
    for (const auto& c : scales)
        EXPECT_EQ(CoveringEighths(c.width, c.height, c.cover), c.eighths)
            << c.width << "x" << c.height << " over " << c.cover.Width << "x" << c.cover.Height;

    // Decoded at that scale, with the picture's colours at their places.
    const std::vector<uint32_t> gradient = Gradient(800, 600);
    const std::vector<uint8_t> jpeg = EncodeJpeg(gradient.data(), 800, 600, 95);
    const struct {
        CoverSize cover;
        uint32_t width, height;
    } decodes[] = {{{100, 75}, 100, 75}, {{150, 100}, 200, 150}, {{0, 0}, 800, 600}};
    // 150 x 100 needs two eighths, so it decodes at 200 x 150 rather than at the size asked.
    for (const auto& c : decodes) {
        const std::optional<Pixels> shown = DecodeJpeg(jpeg.data(), jpeg.size(), c.cover);
        ASSERT_TRUE(shown) << c.width;
        ASSERT_EQ(shown->Width, c.width);
        ASSERT_EQ(shown->Height, c.height);
        for (const auto& [x, y] : {std::pair{0u, 0u},
                                   {c.width - 1, 0u},
                                   {c.width / 2, c.height / 2},
                                   {0u, c.height - 1},
                                   {c.width - 1, c.height - 1}}) {
            // Maps the scaled point back to the whole picture in proportion: at width 200, x = 199
            // reads column 199 * 800 / 200 = 796.
            const uint32_t want = gradient[size_t(y * 600 / c.height) * 800 + x * 800 / c.width];
            const uint32_t got = shown->Data[size_t(y) * c.width + x];
            for (int shift : {0, 16})
                EXPECT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), 10)
                    << c.width << " at " << x << "," << y;
        }
    }

    // The limits are the whole picture's: 64 megapixels shown small still
    // decode, asking for the scaled pixels only.
    const std::vector<uint32_t> small = Gradient(16, 16);
    const std::vector<uint8_t> atLimit =
        StatingSize(EncodeJpeg(small.data(), 16, 16, 90), 8000, 8000);
    uint64_t askedPixels = 0;
    DecodeJpeg(
        atLimit.data(), atLimit.size(),
        [&](uint32_t width, uint32_t height) -> uint32_t* {
            askedPixels = uint64_t(width) * height;
            return nullptr;
        },
        CoverSize{1000, 1000});
    // One eighth of 8000 is 1000, which covers 1000 x 1000, so a million pixels are asked for.
    EXPECT_EQ(askedPixels, 1000u * 1000u);
    const std::vector<uint8_t> beyond = StatingSize(atLimit, 8001, 8000);
    // 8001 x 8000 is over the limit as a whole picture, so even a 100 x 100 cover gets nothing.
    EXPECT_FALSE(DecodeJpeg(beyond.data(), beyond.size(), CoverSize{100, 100}));
}

}  // namespace
}  // namespace platform::image
