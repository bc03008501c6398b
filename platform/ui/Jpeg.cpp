// JPEG files as pictures: platform/image decodes and encodes (with its
// limits); this side turns its pixels into a bitmap and back.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/image/JpegDecode.h"
#include "platform/ui/Picture.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"

namespace platform::ui {

std::optional<Picture> DecodeJpeg(const uint8_t* data, size_t size) {
    return DecodeJpeg(data, size, Size{});
}

// Negative cover sizes are clamped to zero before they reach the decoder.
std::optional<Picture> DecodeJpeg(const uint8_t* data, size_t size, Size cover, Size* wholeSize) {
    // The rows go straight into the bitmap's pixels: no second copy of a
    // large photo.
    Picture picture;
    image::PictureSize whole;
    const image::CoverSize place{uint32_t(std::max(cover.width, 0)),
                                 uint32_t(std::max(cover.height, 0))};
    const image::JpegResult result = image::DecodeJpeg(
        data, size,
        [&](uint32_t width, uint32_t height) -> uint32_t* {
            uint32_t* pixels = nullptr;
            // The decoder calls this once it knows the output size; the bitmap is made here and
            // its pixel buffer is handed back for the decoder to fill.
            picture = Picture::CreateWithPixels({int(width), int(height)}, pixels);
            return pixels;
        },
        place, &whole);
    // Both a decoder failure and a success that left no bitmap give nullopt; wholeSize is written
    // only on success.
    if (result != image::JpegResult::Decoded || picture.Empty()) return std::nullopt;
    if (wholeSize) *wholeSize = {int(whole.Width), int(whole.Height)};
    return picture;
}

std::vector<uint8_t> EncodeJpeg(const Picture& picture, int quality) {
    // A quality outside 1 to 100 gives an empty vector, which SaveJpegFile treats as failure.
    if (picture.Empty() || quality < 1 || quality > 100) return {};
    const Size size = picture.GetSize();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.width;
    // A negative height asks for a top-down layout, so the first row in the buffer is the top row
    // of the picture.
    info.bmiHeader.biHeight = -size.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The product is taken in size_t, so large pictures do not overflow int.
    std::vector<uint32_t> pixels(size_t(size.width) * size_t(size.height));
    {
        // The screen DC lives only in this block, so it is released before encoding starts.
        win::WindowDC screen(nullptr);
        // GetDIBits returns the number of rows copied, and anything short of the full height
        // counts as failure.
        if (GetDIBits(screen.Get(), picture.Handle(), 0, static_cast<UINT>(size.height),
                      pixels.data(), &info, DIB_RGB_COLORS) != size.height) {
            return {};
        }
    }
    return image::EncodeJpeg(pixels.data(), static_cast<uint32_t>(size.width),
                             static_cast<uint32_t>(size.height), quality);
}

bool SaveJpegFile(const Picture& picture, std::string_view path, int quality) {
    const std::vector<uint8_t> bytes = EncodeJpeg(picture, quality);
    if (bytes.empty()) return false;
    // CREATE_ALWAYS replaces an existing file, and share mode 0 keeps others from opening it while
    // it is written.
    win::UniqueFile file(CreateFileW(win::Widen(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    // A short write counts as failure, as does a failed WriteFile.
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

}  // namespace platform::ui
