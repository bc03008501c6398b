/*
 * Draws the program's emblem in software and turns it into pixels, an icon, a blended picture and
 * a splash face. EmblemPixels is the hub: it paints the design through DesignPen onto a bitmap
 * four times the wanted size over a key colour. It then averages each 4 × 4 block into one
 * straight-alpha pixel, where the share of non-key samples becomes the alpha. DrawEmblem
 * premultiplies those pixels for AlphaBlend, and MakeProgramIcon copies them into a 32-bit DIB
 * with a monochrome mask. MakeSplashPicture computes its own gradient face pixel by pixel and lays
 * the emblem over it with Blend.
 */
#include "planner/mainwindow/ProgramArt.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/win/Gdi.h"

namespace planner::mainwindow {

namespace ui = platform::ui;
namespace win = platform::win;

namespace {

// The emblem is drawn on a 64 × 64 design grid, four times larger than it
// is shown, and each shown pixel is the average of its 4 × 4 samples: edges
// come out smooth without a smoothing drawing library.
constexpr int kDesign = 64;
// With 4 samples per side each shown pixel averages 16 samples, so coverage comes in steps of 255
// / 16.
constexpr int kSamples = 4;
// Samples of this colour are background: the emblem never uses it.
constexpr COLORREF kSampleKey = RGB(255, 0, 255);

COLORREF Ref(ui::TColor colour) {
    return ui::ColorToRGB(colour);
}

// Draws on the sample bitmap in design units.
class DesignPen {
public:
    // The scale maps the 64-unit grid onto the sample bitmap: for a 16-pixel emblem the bitmap is
    // 64 wide and one unit is one sample; for 32 pixels it is 128 wide and one unit is two
    // samples.
    DesignPen(HDC dc, int pixels) : m_dc(dc), m_scale(double(pixels) / kDesign) {}

    // Rounds to the nearest sample: at scale 2, 2.5 units become 5 and 1.3 units become 3 (2.6
    // rounded).
    int At(double units) const { return static_cast<int>(std::lround(units * m_scale)); }

    // A rounded rectangle filled and outlined (outline width in units; 0
    // for none).
    void RoundRect(double l, double t, double r, double b, double radius, COLORREF fill,
                   COLORREF line, double lineWidth) {
        // Destruction runs in reverse order of declaration, so both selections end before the pen
        // and brush handles they hold are released.
        win::UniqueBrush brush(CreateSolidBrush(fill));
        // A zero width selects the null pen so only the fill is drawn; any positive width is at
        // least one sample wide even when it rounds to 0.
        win::UniquePen pen(lineWidth > 0 ? CreatePen(PS_SOLID, std::max(1, At(lineWidth)), line)
                                         : CreatePen(PS_NULL, 0, 0));
        win::ObjectSelection brushSelection(m_dc, brush.Get());
        win::ObjectSelection penSelection(m_dc, pen.Get());
        // GDI's RoundRect takes the corner ellipse's width and height, hence the doubled radius.
        const int d = std::max(0, At(radius * 2));
        ::RoundRect(m_dc, At(l), At(t), At(r), At(b), d, d);
    }

    // FillRect uses no pen and leaves out the right and bottom edges, so these bands stop one
    // sample short of `r` and `b`.
    void Fill(double l, double t, double r, double b, COLORREF fill) {
        win::UniqueBrush brush(CreateSolidBrush(fill));
        const RECT area{At(l), At(t), At(r), At(b)};
        ::FillRect(m_dc, &area, brush.Get());
    }

    // Points are scaled one by one and the shape is filled without an outline, the null pen being
    // selected.
    void Polygon(std::initializer_list<std::pair<double, double>> points, COLORREF fill) {
        std::vector<POINT> scaled;
        for (const auto& [x, y] : points) scaled.push_back({At(x), At(y)});
        win::UniqueBrush brush(CreateSolidBrush(fill));
        win::UniquePen pen(CreatePen(PS_NULL, 0, 0));
        win::ObjectSelection brushSelection(m_dc, brush.Get());
        win::ObjectSelection penSelection(m_dc, pen.Get());
        ::Polygon(m_dc, scaled.data(), static_cast<int>(scaled.size()));
    }

private:
    HDC m_dc;
    double m_scale;
};

// The calendar page: binder rings over a blue header, a grid of days with
// today marked, the red bookmark hanging from the header.
void DrawEmblemDesign(DesignPen& pen) {
    const COLORREF deep = Ref(kEmblemDeepBlue);
    const COLORREF blue = Ref(kEmblemBlue);
    const COLORREF pale = Ref(kEmblemPaleBlue);
    const COLORREF paper = RGB(250, 252, 255);
    // Page with its shadow.
    pen.RoundRect(7, 11, 61, 62, 9, RGB(160, 178, 200), 0, 0);
    pen.RoundRect(4, 8, 58, 59, 9, paper, deep, 2.5);
    // Header: rounded at the top, square where it meets the page.
    pen.RoundRect(4, 8, 58, 26, 9, deep, deep, 2.5);
    pen.Fill(5.5, 17, 56.5, 26, deep);
    pen.Fill(5.5, 22, 56.5, 26, blue);
    // Binder rings.
    pen.RoundRect(15, 3, 21, 15, 3, pale, deep, 2);
    pen.RoundRect(41, 3, 47, 15, 3, pale, deep, 2);
    // Days: four columns, three rows; today in the program's blue.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Skipping this cell leaves 11 days: the bookmark at x 44 to 53 would cover the
            // first-row cell at 44.5 to 53.
            if (row == 0 && column == 3) continue;  // under the bookmark
            // Cells are 8.5 × 6 on an 11.5 × 8.5 pitch: columns start at 10, 21.5, 33 and 44.5,
            // rows at 31, 39.5 and 48.
            const double left = 10 + column * 11.5;
            const double top = 31 + row * 8.5;
            const COLORREF fill = (row == 1 && column == 1) ? blue : pale;
            pen.RoundRect(left, top, left + 8.5, top + 6, 1.5, fill, 0, 0);
        }
    }
    // The bookmark.
    pen.Polygon({{44, 20}, {53, 20}, {53, 40}, {48.5, 35.5}, {44, 40}}, Ref(kEmblemRed));
    pen.Polygon({{44, 20}, {53, 20}, {53, 22.5}, {44, 22.5}}, RGB(150, 20, 20));
}

uint32_t Channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

// Straight-alpha pixel `over` laid on an opaque 0x00RRGGBB `under`.
uint32_t Blend(uint32_t over, uint32_t under) {
    // Alpha is the top byte of `over`; the result's top byte stays 0.
    const uint32_t a = over >> 24;
    uint32_t result = 0;
    for (int shift : {0, 8, 16}) {
        // Rounded division of the weighted sum: alpha 128, an over channel of 255 and an under
        // channel of 0 give (32640 + 127) / 255 = 128.
        const uint32_t c =
            (Channel(over, shift) * a + Channel(under, shift) * (255 - a) + 127) / 255;
        result |= c << shift;
    }
    return result;
}

}  // namespace

std::vector<uint32_t> EmblemPixels(int size) {
    // A non-positive size gives an empty vector, which every caller in this file treats as nothing
    // to draw.
    if (size <= 0) return {};
    const int big = size * kSamples;
    uint32_t* samples = nullptr;
    // After painting, the samples are read straight through `samples`, one 32-bit word each; the
    // top byte is masked off when read.
    ui::Picture sampled = ui::Picture::CreateWithPixels({big, big}, samples);
    const bool painted = ui::PaintOnPicture(sampled, [big](ui::Canvas& canvas) {
        // Every sample starts as the key colour, so a sample the design leaves untouched counts as
        // background.
        win::UniqueBrush key(CreateSolidBrush(kSampleKey));
        const RECT all{0, 0, big, big};
        ::FillRect(canvas.Handle(), &all, key.Get());
        DesignPen pen(canvas.Handle(), big);
        DrawEmblemDesign(pen);
    });
    // When painting fails nothing is returned rather than a half-drawn emblem.
    if (!painted) return {};
    // COLORREF keeps red in its low byte, so the key's channels are rearranged into the samples'
    // 0x00RRGGBB order before comparing.
    const uint32_t keyPixel =
        (GetRValue(kSampleKey) << 16) | (GetGValue(kSampleKey) << 8) | GetBValue(kSampleKey);
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint32_t covered = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                // Sample row sy of output row y; sample rows are `big` words apart.
                const uint32_t* row = samples + static_cast<size_t>(y * kSamples + sy) * big;
                for (int sx = 0; sx < kSamples; ++sx) {
                    const uint32_t p = row[x * kSamples + sx] & 0xFFFFFF;
                    // Key samples add neither coverage nor colour, so colour is averaged over
                    // covered samples only and edges do not tint toward the key.
                    if (p == keyPixel) continue;
                    ++covered;
                    r += Channel(p, 16);
                    g += Channel(p, 8);
                    b += Channel(p, 0);
                }
            }
            // Pixels with no covered sample stay 0, fully transparent.
            if (covered == 0) continue;
            // Coverage becomes alpha: 8 of 16 samples give 8 × 255 / 16 = 127, all 16 give 255.
            const uint32_t alpha = covered * 255 / (kSamples * kSamples);
            pixels[static_cast<size_t>(y) * size + x] =
                alpha << 24 | (r / covered) << 16 | (g / covered) << 8 | (b / covered);
        }
    }
    return pixels;
}

void DrawEmblem(ui::Canvas& canvas, const ui::Rect& area) {
    // The largest square that fits; a non-positive width or height draws nothing.
    const int size = std::min(area.width, area.height);
    if (size <= 0) return;
    const std::vector<uint32_t> emblem = EmblemPixels(size);
    if (emblem.empty()) return;
    // AlphaBlend takes premultiplied colours.
    uint32_t* pixels = nullptr;
    ui::Picture picture = ui::Picture::CreateWithPixels({size, size}, pixels);
    if (picture.Empty()) return;
    // Each channel is scaled by its alpha and truncated: alpha 128 with red 200 gives 200 × 128 /
    // 255 = 100.
    for (size_t i = 0; i < emblem.size(); ++i) {
        const uint32_t p = emblem[i];
        const uint32_t a = p >> 24;
        pixels[i] = a << 24 | (Channel(p, 16) * a / 255) << 16 | (Channel(p, 8) * a / 255) << 8 |
                    Channel(p, 0) * a / 255;
    }
    // Centring: a 40 × 24 area gives a 24-pixel emblem placed (40 − 24) / 2 = 8 pixels in from the
    // left.
    const int left = area.left + (area.width - size) / 2;
    const int top = area.top + (area.height - size) / 2;
    win::UniqueCreatedDC source(CreateCompatibleDC(canvas.Handle()));
    win::ObjectSelection selection(source.Get(), picture.Handle());
    // A constant alpha of 255 with AC_SRC_ALPHA leaves each pixel's own alpha to decide the blend.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(canvas.Handle(), left, top, size, size, source.Get(), 0, 0, size, size, blend);
}

// Passes `background` to PaintPicture and draws the emblem over the whole `size` square.
ui::Picture MakeEmblemPicture(int size, ui::TColor background) {
    return ui::PaintPicture({size, size}, background, [size](ui::Canvas& canvas) {
        DrawEmblem(canvas, {0, 0, size, size});
    });
}

win::UniqueIcon MakeProgramIcon(int size) {
    const std::vector<uint32_t> emblem = EmblemPixels(size);
    if (emblem.empty()) return {};
    // A negative height makes the DIB top-down like EmblemPixels' rows, and the bit masks put
    // alpha in the top byte as in 0xAARRGGBB, so the emblem's words can be copied unchanged.
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = size;
    header.bV5Height = -size;  // top-down
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    win::WindowDC screen(nullptr);
    win::UniqueBitmap colour(CreateDIBSection(screen.Get(), reinterpret_cast<BITMAPINFO*>(&header),
                                              DIB_RGB_COLORS, &bits, nullptr, 0));
    // The mask matters only where the system ignores the alpha: opaque
    // where the emblem is at least half covered.
    std::vector<uint16_t> maskRows(static_cast<size_t>((size + 15) / 16) * size, 0xFFFF);
    // Mask rows are padded to whole 16-bit words, 1 word per row at 16 pixels and 2 at 20; every
    // bit starts at 1, the AND mask's see-through value.
    const int wordsPerRow = (size + 15) / 16;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixels with alpha below 128 keep their mask bit set and stay see-through.
            if ((emblem[static_cast<size_t>(y) * size + x] >> 24) < 128) continue;
            uint16_t& word = maskRows[static_cast<size_t>(y) * wordsPerRow + x / 16];
            // Monochrome rows are big-endian bit order within each byte.
            const int bit = x % 16;
            const int byteIndex = bit / 8;
            // The word's low byte comes first in memory on little-endian Windows, so pixel 9 falls
            // in byte 1 at 0x80 >> 1 = 0x40, a mask of 0x4000.
            const uint16_t mask = static_cast<uint16_t>(0x80 >> (bit % 8)) << (byteIndex * 8);
            word = static_cast<uint16_t>(word & ~mask);
        }
    }
    win::UniqueBitmap mask(CreateBitmap(size, size, 1, 1, maskRows.data()));
    // Any failed creation gives a null icon; the owning wrappers release whatever was made.
    if (!colour || !bits || !mask) return {};
    // The straight-alpha words go into the DIB's memory as they are.
    std::copy(emblem.begin(), emblem.end(), static_cast<uint32_t*>(bits));
    // Completes any GDI work batched on this thread before the bitmaps are passed to
    // CreateIconIndirect.
    GdiFlush();
    // TRUE makes an icon rather than a cursor, so the two hotspot fields are not used.
    ICONINFO info{TRUE, 0, 0, mask.Get(), colour.Get()};
    // The icon keeps copies of both bitmaps.
    return win::UniqueIcon(CreateIconIndirect(&info));
}

ui::Picture MakeSplashPicture(ui::Size size, const ui::Rect& emblemArea, int cornerRadius,
                              ui::TColor outside) {
    uint32_t* pixels = nullptr;
    ui::Picture picture = ui::Picture::CreateWithPixels(size, pixels);
    // When the bitmap cannot be made the empty picture is returned as it is.
    if (picture.Empty()) return picture;
    const COLORREF key = ui::ColorToRGB(outside);
    // The key in the bitmap's pixel order, so the emblem pass can recognise pixels outside the
    // corners.
    const uint32_t keyPixel = GetRValue(key) << 16 | GetGValue(key) << 8 | GetBValue(key);
    // A negative radius counts as 0: square corners and no corner test.
    const double radius = std::max(cornerRadius, 0);
    const auto pixelOf = [](int r, int g, int b) {
        return uint32_t(std::clamp(r, 0, 255)) << 16 | uint32_t(std::clamp(g, 0, 255)) << 8 |
               uint32_t(std::clamp(b, 0, 255));
    };
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // Distance past the rounded outline's corner circle, if in a corner.
            const double cx = std::clamp(x + 0.5, radius, size.width - radius);
            const double cy = std::clamp(y + 0.5, radius, size.height - radius);
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double fromCorner = std::sqrt(dx * dx + dy * dy);
            uint32_t& out = pixels[static_cast<size_t>(y) * size.width + x];
            if (radius > 0 && fromCorner > radius) {
                out = keyPixel;
                continue;
            }
            // The frame is one pixel wide along the straight sides and about 1.2 pixels along each
            // corner arc.
            const bool edge = x == 0 || y == 0 || x == size.width - 1 || y == size.height - 1 ||
                              (radius > 0 && fromCorner > radius - 1.2);
            if (edge) {
                out = pixelOf(0, 40, 90);
                continue;
            }
            // Deep blue at the top to the program's blue at the bottom, a
            // soft light from the upper right, and a band along the bottom.
            const double t = double(y) / size.height;
            int r = static_cast<int>(0 + 20 * t);
            int g = static_cast<int>(64 + 58 * t);
            int b = static_cast<int>(128 + 52 * t);
            const double lx = (size.width * 0.8 - x) / size.width;
            const double ly = (size.height * 0.1 - y) / size.height;
            // The light peaks at 80 % across and 10 % down and fades to nothing at a distance of 1
            // / 1.6 = 0.625, measured as fractions of width and height.
            const double light = std::max(0.0, 1.0 - std::sqrt(lx * lx + ly * ly) * 1.6);
            r += static_cast<int>(40 * light);
            g += static_cast<int>(50 * light);
            b += static_cast<int>(60 * light);
            // Fine diagonal lines, like ruled paper seen at an angle.
            if ((x + y) % 14 == 0) {
                r += 6;
                g += 8;
                b += 10;
            }
            // The bottom 34 rows are darkened, and their first row is replaced outright by a light
            // line, overriding gradient, light and diagonal.
            if (y >= size.height - 34) {
                r -= 10;
                g -= 18;
                b -= 26;
                if (y == size.height - 34) r = 120, g = 170, b = 225;
            }
            // pixelOf clamps each channel into 0 to 255 before packing.
            out = pixelOf(r, g, b);
        }
    }
    // The emblem is the largest square in `emblemArea`, placed from that area's top-left corner
    // rather than centred.
    const int emblemSize = std::min(emblemArea.width, emblemArea.height);
    const std::vector<uint32_t> emblem = EmblemPixels(emblemSize);
    for (int y = 0; y < emblemSize && !emblem.empty(); ++y) {
        for (int x = 0; x < emblemSize; ++x) {
            const int px = emblemArea.left + x, py = emblemArea.top + y;
            // Emblem pixels falling off the picture are skipped, so an area partly outside is
            // clipped.
            if (px < 0 || py < 0 || px >= size.width || py >= size.height) continue;
            uint32_t& out = pixels[static_cast<size_t>(py) * size.width + px];
            // Pixels outside the rounded corners keep the exact key colour, so the window's colour
            // key still removes them.
            if (out == keyPixel) continue;
            out = Blend(emblem[static_cast<size_t>(y) * emblemSize + x], out);
        }
    }
    // Completes batched GDI work before the picture goes back to the caller.
    GdiFlush();
    return picture;
}

}  // namespace planner::mainwindow
