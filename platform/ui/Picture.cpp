/*
 * Wraps a GDI bitmap as a Picture and provides the ways to make, load, read and paint one. Files
 * are read whole under a size limit and told apart by their first bytes. A JPEG goes to the
 * decoder; a BMP passes a header check and then goes to LoadImageW. Pictures made in memory are
 * 32-bit top-down DIB sections whose memory the caller may write directly. Pixel reads and writes
 * select the bitmap into a short-lived memory DC, and PaintOnPicture flushes GDI so direct reads
 * see what a canvas drew.
 */
#include "platform/ui/Picture.h"

#include <algorithm>
#include <cstring>

#include "platform/image/BmpHeader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {

bool IsJpeg(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool IsBmp(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

// A top-down DIB reports a negative bmHeight, so the absolute value is taken. A null or unreadable
// bitmap gives an empty size.
Size BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || GetObjectW(bitmap, sizeof(info), &info) == 0) return {};
    return {info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

// 32-bit top-down rows without padding.
BITMAPINFO TopDownFormat(Size size) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.width;
    // The negative height makes row 0 the top row, so pixel (x, y) lies at index y * width + x. At
    // 32 bits every row is already DWORD-aligned, which is why there is no padding.
    info.bmiHeader.biHeight = -size.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

Picture Picture::CreateWithPixels(Size size, uint32_t*& pixels) {
    Picture picture;
    pixels = nullptr;
    // A zero or negative side gives an empty picture with pixels left null, and callers test
    // pixels rather than the picture.
    if (size.width <= 0 || size.height <= 0) return picture;
    BITMAPINFO info = TopDownFormat(size);
    void* bits = nullptr;
    win::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return picture;
    pixels = static_cast<uint32_t*>(bits);
    picture.m_bitmap = std::move(bitmap);
    picture.m_size = size;
    return picture;
}

Picture Picture::Create(Size size, TColor color) {
    uint32_t* pixels = nullptr;
    Picture picture = CreateWithPixels(size, pixels);
    if (!pixels) return picture;
    // clNone has no RGB value, so it fills black. The COLORREF is reordered into 0x00RRGGBB: red
    // RGB(255, 0, 0) becomes 0x00FF0000.
    const COLORREF rgb = color == clNone ? RGB(0, 0, 0) : ColorToRGB(color);
    const uint32_t pixel =
        uint32_t(GetRValue(rgb)) << 16 | uint32_t(GetGValue(rgb)) << 8 | uint32_t(GetBValue(rgb));
    const size_t count = size_t(size.width) * size_t(size.height);
    for (size_t i = 0; i < count; ++i) pixels[i] = pixel;
    return picture;
}

Picture Picture::Adopt(win::UniqueBitmap bitmap) {
    Picture picture;
    picture.m_size = BitmapSize(bitmap.Get());
    picture.m_bitmap = std::move(bitmap);
    return picture;
}

std::optional<Picture> Picture::LoadFromFile(std::string_view path) {
    return LoadFromFile(path, Size{});
}

std::optional<Picture> Picture::LoadFromFile(std::string_view path, Size cover, Size* wholeSize) {
    // The whole file is read first so that its kind is judged by its content, not by the path's
    // extension.
    const auto bytes = ReadFileBytes(path, kPictureFileLimit);
    if (!bytes) return std::nullopt;
    if (IsJpeg(*bytes)) return DecodeJpeg(bytes->data(), bytes->size(), cover, wholeSize);
    if (!IsBmp(*bytes) || !image::IsBmpWithinLimits(bytes->data(), bytes->size()))
        return std::nullopt;
    win::UniqueBitmap bitmap(
        static_cast<HBITMAP>(LoadImageW(nullptr, win::Widen(path).c_str(), IMAGE_BITMAP, 0, 0,
                                        LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    if (!bitmap) return std::nullopt;
    Picture picture = Adopt(std::move(bitmap));
    // A BMP is never scaled, so its whole size is the size it loaded at.
    if (wholeSize) *wholeSize = picture.GetSize();
    return picture;
}

std::optional<Picture> Picture::LoadFromResource(std::string_view name) {
    win::UniqueBitmap bitmap(
        static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), win::Widen(name).c_str(),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap) return std::nullopt;
    return Adopt(std::move(bitmap));
}

Picture Picture::Copy() const {
    if (Empty()) return {};
    // Drawing onto a fresh black picture gives the copy a bitmap of its own, so the copy and the
    // original never share pixels.
    return PaintPicture(m_size, clBlack, [this](Canvas& canvas) {
        canvas.DrawPicture(*this, {0, 0, m_size.width, m_size.height});
    });
}

TColor Picture::PixelAt(Point p) const {
    if (Empty() || !Rect{0, 0, m_size.width, m_size.height}.Contains(p)) return clNone;
    win::UniqueCreatedDC dc(CreateCompatibleDC(nullptr));
    win::ObjectSelection selection(dc.Get(), m_bitmap.Get());
    return static_cast<TColor>(GetPixel(dc.Get(), p.x, p.y) & 0x00FFFFFF);
}

std::vector<uint32_t> Picture::Pixels() const {
    if (Empty()) return {};
    std::vector<uint32_t> pixels(size_t(m_size.width) * size_t(m_size.height));
    BITMAPINFO info = TopDownFormat(m_size);
    win::UniqueCreatedDC dc(CreateCompatibleDC(nullptr));
    if (!dc || GetDIBits(dc.Get(), m_bitmap.Get(), 0, static_cast<UINT>(m_size.height),
                         pixels.data(), &info, DIB_RGB_COLORS) == 0)
        return {};
    // The unused top byte is cleared so that every value is exactly 0x00RRGGBB, whatever GetDIBits
    // left there.
    for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
    return pixels;
}

void Picture::SetPixel(Point p, TColor color) {
    if (Empty() || !Rect{0, 0, m_size.width, m_size.height}.Contains(p)) return;
    win::UniqueCreatedDC dc(CreateCompatibleDC(nullptr));
    win::ObjectSelection selection(dc.Get(), m_bitmap.Get());
    SetPixelV(dc.Get(), p.x, p.y, ColorToRGB(color));
}

bool PaintOnPicture(Picture& picture, const std::function<void(Canvas&)>& paint) {
    if (picture.Empty()) return false;
    win::UniqueCreatedDC dc(CreateCompatibleDC(nullptr));
    if (!dc) return false;
    {
        win::ObjectSelection selection(dc.Get(), picture.Handle());
        FontCache fonts;
        Canvas canvas(dc.Get(), fonts);
        if (paint) paint(canvas);
    }
    // Pixels read through the bitmap's own memory see every stroke.
    GdiFlush();
    return true;
}

Picture PaintPicture(Size size, TColor background, const std::function<void(Canvas&)>& paint) {
    Picture picture = Picture::Create(size, background);
    PaintOnPicture(picture, paint);
    return picture;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(std::string_view path, size_t limit) {
    win::UniqueFile file(CreateFileW(win::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    // A negative size or one above the limit is refused before any memory is allocated.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > limit) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        // ReadFile takes a DWORD count, so each call asks for at most 1 GiB. A call may return
        // fewer bytes than asked, and the loop carries on from where it stopped.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD read = 0;
        // A zero-byte read before the end means the file shrank after its size was taken; it
        // yields nothing rather than a short buffer.
        if (!ReadFile(file.Get(), bytes.data() + done, chunk, &read, nullptr) || read == 0) {
            return std::nullopt;
        }
        done += read;
    }
    return bytes;
}

}  // namespace platform::ui
