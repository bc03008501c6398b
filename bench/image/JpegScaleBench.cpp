// Times decoding a 64-megapixel JPEG (the most a note's photo may have)
// whole, and scaled by libjpeg to cover the places the programs show it:
// the screen (a note window's photo) and the day page's picture box.
//   jpeg_scale_bench <runs>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/common/SqliteCliTiming.h"
#include "platform/image/JpegDecode.h"

namespace {

using namespace platform::image;
using bench::Clock;
using bench::Median;

// A photo-like picture: smooth gradients with some noise, which a JPEG
// encoder keeps as detail.
std::vector<uint8_t> PhotoJpeg(uint32_t width, uint32_t height) {
    std::vector<uint32_t> pixels(size_t(width) * height);
    std::mt19937 random(20261213);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t noise = random() & 0x0F;
            const uint32_t r = (x * 200 / width + noise) & 0xFF;
            const uint32_t g = (y * 200 / height + noise) & 0xFF;
            const uint32_t b = ((x + y) * 100 / (width + height) + noise) & 0xFF;
            pixels[size_t(y) * width + x] = r << 16 | g << 8 | b;
        }
    }
    return EncodeJpeg(pixels.data(), width, height, 90);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const uint32_t width = 8000, height = 8000;  // kMostPicturePixels exactly
    const std::vector<uint8_t> jpeg = PhotoJpeg(width, height);
    if (jpeg.empty()) {
        std::fprintf(stderr, "encoding failed\n");
        return 1;
    }
    std::printf("picture: %u x %u (%.1f megapixels), JPEG quality 90, %.1f MB\n\n", width, height,
                width * double(height) / 1e6, jpeg.size() / 1e6);
    const struct {
        const char* what;
        CoverSize cover;
    } cases[] = {
        {"whole picture", {0, 0}},
        {"note window photo, screen 1920 x 1080", {1920, 1080}},
        {"note window photo, screen 1280 x 1024", {1280, 1024}},
        {"day page picture box, 200 x 150", {200, 150}},
    };
    std::printf("| decoded for | scale | pixels out | median (ms) | runs |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const auto& c : cases) {
        std::vector<double> times;
        uint32_t outWidth = 0, outHeight = 0;
        for (int run = 0; run < runs; ++run) {
            const Clock::time_point start = Clock::now();
            const auto pixels = DecodeJpeg(jpeg.data(), jpeg.size(), c.cover);
            times.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (!pixels) {
                std::fprintf(stderr, "decoding failed\n");
                return 1;
            }
            outWidth = pixels->Width;
            outHeight = pixels->Height;
        }
        std::printf("| %s | %d/8 | %u x %u | %.0f | %d |\n", c.what,
                    CoveringEighths(width, height, c.cover), outWidth, outHeight, Median(times),
                    runs);
    }
    return 0;
}
