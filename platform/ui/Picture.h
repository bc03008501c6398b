#pragma once
// A picture held as a GDI bitmap: loaded from a BMP or JPEG file, a bitmap
// resource of the program, or made in memory. Pictures are values with one
// owner; Copy makes an independent bitmap.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/win/Gdi.h"

namespace platform::ui {

class Canvas;

// The largest picture file that is read: photos of notes are a few
// megabytes, and a JPEG this large already decodes to hundreds of
// megabytes of pixels. A larger file counts as no picture.
inline constexpr size_t kPictureFileLimit = 64u * 1024 * 1024;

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

    // A BMP or JPEG file, told apart by its first bytes whatever its name;
    // nothing when the file is missing, unreadable, larger than
    // kPictureFileLimit, not a picture of those kinds, or one beyond the
    // decoding limits of platform/image (a BMP's from its header).
    static std::optional<Picture> LoadFromFile(std::string_view path);
    // The same for a picture that is only shown, in a place of `cover`: a
    // JPEG decodes scaled down as far as it still covers that place
    // (platform/image's CoveringEighths), a BMP as it is. `wholeSize`, when
    // given, receives the picture's own size. Where the whole picture is
    // needed (saved again, copied), the call above.
    static std::optional<Picture> LoadFromFile(std::string_view path, Size cover,
                                               Size* wholeSize = nullptr);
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
    // Every pixel, top row first, as 0x00RRGGBB; empty when the picture is
    // empty or cannot be read.
    std::vector<uint32_t> Pixels() const;
    // The colour the class library treats as transparent in a glyph or a
    // transparent image: the bottom-left pixel.
    TColor CornerColor() const { return PixelAt({0, m_size.height - 1}); }

private:
    win::UniqueBitmap m_bitmap;
    Size m_size;
};

// Drawing into a picture: `paint` draws on a canvas over it (a memory DC
// with the picture selected and fonts of its own). When it returns, the DC
// and the fonts are gone, the picture is free to be drawn or selected
// elsewhere and its pixels are written. False, without painting, for an
// empty picture or when the system gives no DC.
bool PaintOnPicture(Picture& picture, const std::function<void(Canvas&)>& paint);
// A new picture of `size` filled with `background` and then painted; empty
// when the system refuses a bitmap.
Picture PaintPicture(Size size, TColor background, const std::function<void(Canvas&)>& paint);

// JPEG through platform/image (libjpeg). Decoding gives a 32-bit picture;
// grey-scale files are shown in grey; CMYK files, broken data and pictures
// beyond the decoder's limits (pixels, scans, working memory:
// platform/image/JpegDecode.h) give nothing.
std::optional<Picture> DecodeJpeg(const uint8_t* data, size_t size);
// Scaled to cover `cover` (see Picture::LoadFromFile); `wholeSize` as there.
std::optional<Picture> DecodeJpeg(const uint8_t* data, size_t size, Size cover,
                                  Size* wholeSize = nullptr);
// Baseline JPEG of the picture's pixels at quality 1..100; empty on failure.
std::vector<uint8_t> EncodeJpeg(const Picture& picture, int quality);
bool SaveJpegFile(const Picture& picture, std::string_view path, int quality);

// The whole file, or nothing when it cannot be read or is larger than
// `limit` bytes.
std::optional<std::vector<uint8_t>> ReadFileBytes(std::string_view path, size_t limit);

}  // namespace platform::ui
