#pragma once
// Drawing on a device context with the forms' own terms: TColor colours,
// Font descriptions, the class library's pens, brushes and shapes. Every GDI
// object a call makes is selected and deleted within the call.
#include <windows.h>

#include <optional>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class Picture;

enum class Alignment { Left, Centre, Right };
enum class Layout { Top, Centre, Bottom };

struct TextFormat {
    Alignment alignment = Alignment::Left;
    Layout layout = Layout::Top;
    bool wordWrap = false;
    bool endEllipsis = false;  // "..." where a single line does not fit
};

enum class PenStyle { Solid, Dash, Dot, DashDot, Clear };
struct Pen {
    TColor color = clBlack;
    int width = 1;
    PenStyle style = PenStyle::Solid;
};

enum class BrushStyle { Solid, Clear };
struct Brush {
    TColor color = clWhite;
    BrushStyle style = BrushStyle::Solid;
};

enum class ShapeType { Rectangle, Square, RoundRect, RoundSquare, Ellipse, Circle };

class Canvas {
public:
    Canvas(HDC dc, FontCache& fonts) noexcept : m_dc(dc), m_fonts(fonts) {}

    HDC Handle() const noexcept { return m_dc; }
    FontCache& Fonts() const noexcept { return m_fonts; }

    void FillRect(const Rect& area, TColor color);
    // A one-pixel outline just inside `area`.
    void FrameRect(const Rect& area, TColor color);
    // Top and left edges in one colour, bottom and right in the other: the
    // raised or sunken border of buttons and panels.
    void Bevel(const Rect& area, TColor topLeft, TColor bottomRight);
    void Line(Point from, Point to, const Pen& pen);

    // A shape filling `bounds` the way the class library's shape control
    // draws it: the pen's width stays inside the bounds, and rounded
    // corners have a quarter of the shorter side as their diameter.
    void DrawShape(ShapeType type, const Rect& bounds, const Pen& pen, const Brush& brush);

    // Text in `box` with the font's colour on a transparent background.
    void TextRect(std::string_view text, const Rect& box, const Font& font,
                  const TextFormat& format);
    // Width and height of the text; with a wrap width, of the wrapped text.
    Size TextExtent(std::string_view text, const Font& font, int wrapWidth = 0);

    // The picture stretched to `target`; pixels of the transparent colour
    // are left out.
    void DrawPicture(const Picture& picture, const Rect& target,
                     std::optional<TColor> transparent = std::nullopt);

private:
    HDC m_dc;
    FontCache& m_fonts;
};

// What the class library's shape control draws for `bounds`: the rectangle
// given to the GDI call, and for rounded shapes the corner ellipse's size.
struct ShapeGeometry {
    Rect outline;
    int corner = 0;
};
ShapeGeometry ShapeGeometryFor(ShapeType type, const Rect& bounds, int penWidth);

}  // namespace platform::ui
