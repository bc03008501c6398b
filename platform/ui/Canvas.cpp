/*
 * Draws on a device context for the forms. Each Canvas method turns the forms' Pen, Brush, Font
 * and TextFormat into GDI objects and flags through the helpers below. It selects them with scoped
 * ObjectSelection objects and restores every device-context setting it changes before returning.
 * DrawShape takes its rectangle and corner size from ShapeGeometryFor, and TextRect and TextExtent
 * take fonts from the shared FontCache.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/ui/Picture.h"
#include "platform/win/Gdi.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {

int PenStyleFlag(PenStyle style) {
    switch (style) {
        case PenStyle::Dash:
            return PS_DASH;
        case PenStyle::Dot:
            return PS_DOT;
        case PenStyle::DashDot:
            return PS_DASHDOT;
        case PenStyle::Clear:
            return PS_NULL;
        case PenStyle::Solid:
            break;
    }
    // Solid and any unmatched value give a solid pen.
    return PS_SOLID;
}

win::UniquePen MakePen(const Pen& pen) {
    // A null pen lets shapes draw their fill alone.
    if (pen.style == PenStyle::Clear || pen.color == clNone) {
        return win::UniquePen(CreatePen(PS_NULL, 0, 0));
    }
    return win::UniquePen(
        CreatePen(PenStyleFlag(pen.style), std::max(pen.width, 0), ColorToRGB(pen.color)));
}

HBRUSH StockHollowBrush() {
    // A stock object: it is selected but never deleted.
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

UINT DrawTextFlags(const TextFormat& format) {
    // DT_NOPREFIX draws '&' as itself instead of underlining the next character.
    UINT flags = DT_NOPREFIX;
    switch (format.alignment) {
        case Alignment::Centre:
            flags |= DT_CENTER;
            break;
        case Alignment::Right:
            flags |= DT_RIGHT;
            break;
        case Alignment::Left:
            break;
    }
    if (format.wordWrap) {
        flags |= DT_WORDBREAK | DT_EDITCONTROL;
    } else {
        // The ellipsis is only added on this single-line path; wrapped text never gets one.
        flags |= DT_SINGLELINE;
        if (format.endEllipsis) flags |= DT_END_ELLIPSIS;
    }
    return flags;
}

}  // namespace

void Canvas::FillRect(const Rect& area, TColor color) {
    // clNone and an empty area draw nothing.
    if (color == clNone || area.Empty()) return;
    // Rect holds a width and height, while RECT needs exclusive right and bottom edges.
    const RECT r{area.left, area.top, area.Right(), area.Bottom()};
    // ExtTextOut with an opaque rectangle fills without making a brush.
    const COLORREF previous = SetBkColor(m_dc, ColorToRGB(color));
    ExtTextOutW(m_dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    // Restoring the background colour keeps later text drawing unaffected.
    SetBkColor(m_dc, previous);
}

void Canvas::FrameRect(const Rect& area, TColor color) {
    if (color == clNone || area.Empty()) return;
    // Four one-pixel strips. For area {10, 20, 5, 3} they are row 20, row 22, column 10 and column
    // 14.
    FillRect({area.left, area.top, area.width, 1}, color);
    FillRect({area.left, area.Bottom() - 1, area.width, 1}, color);
    FillRect({area.left, area.top, 1, area.height}, color);
    FillRect({area.Right() - 1, area.top, 1, area.height}, color);
}

void Canvas::Bevel(const Rect& area, TColor topLeft, TColor bottomRight) {
    if (area.Empty()) return;
    FillRect({area.left, area.top, area.width, 1}, topLeft);
    FillRect({area.left, area.top, 1, area.height}, topLeft);
    // Bottom and right are drawn last, so the top-right and bottom-left corner pixels take the
    // bottomRight colour.
    FillRect({area.left, area.Bottom() - 1, area.width, 1}, bottomRight);
    FillRect({area.Right() - 1, area.top, 1, area.height}, bottomRight);
}

void Canvas::Line(Point from, Point to, const Pen& pen) {
    win::UniquePen gdiPen = MakePen(pen);
    // Declared after gdiPen, so it is destroyed first. The old pen is reselected before gdiPen
    // deletes its own.
    win::ObjectSelection selection(m_dc, gdiPen.Get());
    MoveToEx(m_dc, from.x, from.y, nullptr);
    // GDI's LineTo leaves out the end point's pixel.
    LineTo(m_dc, to.x, to.y);
}

ShapeGeometry ShapeGeometryFor(ShapeType type, const Rect& bounds, int penWidth) {
    // The class library's arithmetic: inset by half the pen, one pixel less
    // for a zero-width pen, squares and circles centred on the shorter side.
    const int inset = penWidth / 2;
    // For bounds {0, 0, 100, 60} with pen 3, inset is 1 and the size 98 x 58. A Circle then has
    // shorter 58 and is moved 20 right, giving {20, 1, 58, 58}. With pen 0 the size stays 100 x
    // 60.
    int width = bounds.width - penWidth + 1;
    int height = bounds.height - penWidth + 1;
    if (penWidth == 0) {
        --width;
        --height;
    }
    int left = bounds.left + inset;
    int top = bounds.top + inset;
    const int shorter = std::min(width, height);
    if (type == ShapeType::Square || type == ShapeType::RoundSquare || type == ShapeType::Circle) {
        left += (width - shorter) / 2;
        top += (height - shorter) / 2;
        width = height = shorter;
    }
    ShapeGeometry geometry{{left, top, width, height}, 0};
    if (type == ShapeType::RoundRect || type == ShapeType::RoundSquare)
        geometry.corner = shorter / 4;
    return geometry;
}

void Canvas::DrawShape(ShapeType type, const Rect& bounds, const Pen& pen, const Brush& brush) {
    const bool noPen = pen.style == PenStyle::Clear || pen.color == clNone;
    // A pen-less shape is computed with width 0, so it gets no inset.
    const ShapeGeometry geometry = ShapeGeometryFor(type, bounds, noPen ? 0 : pen.width);
    const Rect& r = geometry.outline;
    win::UniquePen gdiPen = MakePen(pen);
    win::UniqueBrush gdiBrush;
    // Without a solid, coloured brush the hollow stock brush is selected and the inside is left as
    // it is.
    if (brush.style == BrushStyle::Solid && brush.color != clNone) {
        gdiBrush.Reset(CreateSolidBrush(ColorToRGB(brush.color)));
    }
    // Both selections are declared after gdiPen and gdiBrush, so they are undone before those
    // objects are deleted.
    win::ObjectSelection penSelection(m_dc, gdiPen.Get());
    win::ObjectSelection brushSelection(m_dc,
                                        gdiBrush ? HGDIOBJ(gdiBrush.Get()) : StockHollowBrush());
    // GDI leaves out the right and bottom edge of a shape drawn without a
    // pen; the extra pixel keeps a pen-less fill the size of the control.
    const int extra = noPen ? 1 : 0;
    switch (type) {
        case ShapeType::Rectangle:
        case ShapeType::Square:
            Rectangle(m_dc, r.left, r.top, r.Right() + extra, r.Bottom() + extra);
            break;
        case ShapeType::RoundRect:
        case ShapeType::RoundSquare:
            RoundRect(m_dc, r.left, r.top, r.Right() + extra, r.Bottom() + extra, geometry.corner,
                      geometry.corner);
            break;
        case ShapeType::Ellipse:
        case ShapeType::Circle:
            Ellipse(m_dc, r.left, r.top, r.Right() + extra, r.Bottom() + extra);
            break;
    }
}

void Canvas::TextRect(std::string_view text, const Rect& box, const Font& font,
                      const TextFormat& format) {
    if (text.empty() || box.Empty()) return;
    const std::wstring wide = win::Widen(text);
    win::ObjectSelection fontSelection(m_dc, m_fonts.Get(font));
    const int previousMode = SetBkMode(m_dc, TRANSPARENT);
    const COLORREF previousColor = SetTextColor(m_dc, ColorToRGB(font.color));
    const UINT flags = DrawTextFlags(format);
    RECT r{box.left, box.top, box.Right(), box.Bottom()};
    // Top layout skips the measuring pass.
    if (format.layout != Layout::Top) {
        RECT measured = r;
        // DT_CALCRECT only measures into `measured`; nothing is drawn.
        DrawTextW(m_dc, wide.c_str(), static_cast<int>(wide.size()), &measured,
                  flags | DT_CALCRECT);
        const int textHeight = measured.bottom - measured.top;
        const int spare = box.height - textHeight;
        // With a box 40 high and text 16 high, Centre moves the text down 12 and Bottom moves it
        // down 24. Text taller than the box stays at the top.
        if (spare > 0) r.top += format.layout == Layout::Centre ? spare / 2 : spare;
    }
    DrawTextW(m_dc, wide.c_str(), static_cast<int>(wide.size()), &r, flags);
    SetTextColor(m_dc, previousColor);
    SetBkMode(m_dc, previousMode);
}

Size Canvas::TextExtent(std::string_view text, const Font& font, int wrapWidth) {
    const std::wstring wide = win::Widen(text);
    win::ObjectSelection fontSelection(m_dc, m_fonts.Get(font));
    // Without wrapping, DT_CALCRECT widens the rectangle to fit the line. With a wrap width it
    // keeps the width and grows the bottom.
    RECT r{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
    UINT flags = DT_CALCRECT | DT_NOPREFIX;
    flags |= wrapWidth > 0 ? (DT_WORDBREAK | DT_EDITCONTROL) : DT_SINGLELINE;
    if (wide.empty()) {
        // The height of a line even without text, as the class library's
        // auto-sized label keeps.
        DrawTextW(m_dc, L" ", 1, &r, flags);
        // Empty text has width 0 but the height of one line.
        return {0, r.bottom - r.top};
    }
    DrawTextW(m_dc, wide.c_str(), static_cast<int>(wide.size()), &r, flags);
    return {r.right - r.left, r.bottom - r.top};
}

void Canvas::DrawPicture(const Picture& picture, const Rect& target,
                         std::optional<TColor> transparent) {
    if (picture.Empty() || target.Empty()) return;
    const Size size = picture.GetSize();
    win::UniqueCreatedDC source(CreateCompatibleDC(m_dc));
    win::ObjectSelection selection(source.Get(), picture.Handle());
    // TransparentBlt stretches and skips the given colour. A transparent colour of clNone is
    // treated as none.
    if (transparent && *transparent != clNone) {
        TransparentBlt(m_dc, target.left, target.top, target.width, target.height, source.Get(), 0,
                       0, size.width, size.height, ColorToRGB(*transparent));
        return;
    }
    // Same size: a plain copy, with no stretching mode to set.
    if (target.width == size.width && target.height == size.height) {
        BitBlt(m_dc, target.left, target.top, size.width, size.height, source.Get(), 0, 0, SRCCOPY);
        return;
    }
    const int previousMode = SetStretchBltMode(m_dc, HALFTONE);
    POINT origin{};
    // Restoring the mode and origin afterwards leaves the device context as it was found.
    SetBrushOrgEx(m_dc, 0, 0, &origin);  // HALFTONE needs the brush origin reset
    StretchBlt(m_dc, target.left, target.top, target.width, target.height, source.Get(), 0, 0,
               size.width, size.height, SRCCOPY);
    SetBrushOrgEx(m_dc, origin.x, origin.y, nullptr);
    SetStretchBltMode(m_dc, previousMode);
}

}  // namespace platform::ui
