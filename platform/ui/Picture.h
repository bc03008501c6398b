#pragma once
// A picture held as a GDI bitmap: loaded from a BMP or JPEG file, a bitmap
// resource of the program, or made in memory. Pictures are values with one
// owner; Copy makes an independent bitmap.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/win/Gdi.h"

namespace platform::ui {

class Picture {
public:
    Picture() = default;

    // A 32-bit picture of `size` filled with `color`.
    static Picture Create(Size size, TColor color);
    // A 32-bit top-down picture of `size` whose pixels (0x00RRGGBB, rows
    // without padding) the caller writes through `pixels`; empty on failure.
    static Picture CreateWithPixels(Size size, uint32_t*& pixels);
    // Takes over a bitmap made elsewhere.
    static Picture Adopt(win::UniqueBitmap bitmap);

    // A BMP or JPEG file, told apart by its first bytes; nothing when the
    // file is missing, unreadable or not a picture of those kinds.
    static std::optional<Picture> LoadFromFile(std::string_view path);
    // A bitmap resource of the running program.
    static std::optional<Picture> LoadFromResource(std::string_view name);

    Picture Copy() const;

    bool Empty() const noexcept { return !m_bitmap; }
    Size GetSize() const noexcept { return m_size; }
    HBITMAP Handle() const noexcept { return m_bitmap.Get(); }

    // The colour of one pixel (clNone outside the picture).
    TColor PixelAt(Point p) const;
    // Sets one pixel (ignored outside the picture).
    void SetPixel(Point p, TColor color);
    // The colour the class library treats as transparent in a glyph or a
    // transparent image: the bottom-left pixel.
    TColor CornerColor() const { return PixelAt({0, m_size.height - 1}); }

private:
    win::UniqueBitmap m_bitmap;
    Size m_size;
};

// JPEG through libjpeg. Decoding gives a 32-bit picture; grey-scale files
// are shown in grey, CMYK files and broken data give nothing.
std::optional<Picture> DecodeJpeg(const uint8_t* data, size_t size);
// Baseline JPEG of the picture's pixels at quality 1..100; empty on failure.
std::vector<uint8_t> EncodeJpeg(const Picture& picture, int quality);
bool SaveJpegFile(const Picture& picture, std::string_view path, int quality);

// The whole file, or nothing when it cannot be read or is larger than
// `limit` bytes.
std::optional<std::vector<uint8_t>> ReadFileBytes(std::string_view path, size_t limit);

}  // namespace platform::ui
