/*
 * Paints a windowless button from its state flags and tracks the mouse to set them. A left press
 * sets m_pressed and m_pointerInside, moves update whether the pointer is still inside, and the
 * release clears m_pressed; enter and leave set m_hot. Every change invalidates so Paint redraws
 * from the flags, and each handler passes the event on to Control afterwards.
 */
#include "platform/ui/SpeedButton.h"

#include "platform/ui/Host.h"

namespace platform::ui {

namespace {
constexpr int kGlyphSpacing = 4;
}

SpeedButton::SpeedButton(Host& host, Control* parent, std::string name, std::string caption)
    : Control(host, parent, std::move(name)),
      m_caption(std::move(caption)),
      m_font(host.DefaultFont()) {}

void SpeedButton::SetCaption(std::string caption) {
    m_caption = std::move(caption);
    Invalidate();
}

void SpeedButton::SetFont(const Font& font) {
    m_font = font;
    Invalidate();
}

void SpeedButton::SetFontColor(TColor color) {
    m_font.color = color;
    Invalidate();
}

void SpeedButton::SetGlyph(Picture glyph) {
    m_glyph = std::move(glyph);
    Invalidate();
}

void SpeedButton::SetFlat(bool flat) {
    m_flat = flat;
    Invalidate();
}

void SpeedButton::SetColor(TColor color) {
    m_color = color;
    Invalidate();
}

void SpeedButton::SetTransparent(bool transparent) {
    m_transparent = transparent;
    Invalidate();
}

void SpeedButton::SetDown(bool down) {
    m_down = down;
    Invalidate();
}

void SpeedButton::MouseDown(const MouseEvent& event) {
    if (event.button == MouseButton::Left) {
        m_pressed = true;
        m_pointerInside = true;
        Invalidate();
    }
    Control::MouseDown(event);
}

void SpeedButton::MouseMove(const MouseEvent& event) {
    if (m_pressed) {
        // Dragged off the button, it looks released: letting go there does
        // not click.
        const bool inside = ClientRect().Contains(event.position);
        if (inside != m_pointerInside) {
            m_pointerInside = inside;
            Invalidate();
        }
    }
    Control::MouseMove(event);
}

void SpeedButton::MouseUp(const MouseEvent& event) {
    // Only a left release that ends a tracked left press clears the pressed state; other buttons
    // leave it as it is.
    if (event.button == MouseButton::Left && m_pressed) {
        m_pressed = false;
        Invalidate();
    }
    Control::MouseUp(event);
}

void SpeedButton::MouseEnter() {
    m_hot = true;
    Invalidate();
    Control::MouseEnter();
}

void SpeedButton::MouseLeave() {
    m_hot = false;
    Invalidate();
    Control::MouseLeave();
}

void SpeedButton::Paint(Canvas& canvas) {
    const Rect area = ClientRect();
    const bool sunk = Pressed() || m_down;
    // A transparent button fills its background only while held down and not flat, so a
    // transparent flat toggle stays unfilled even when down.
    if (!m_transparent || (m_down && !m_flat)) canvas.FillRect(area, m_color);
    if (Enabled()) {
        if (sunk) {
            canvas.Bevel(area, clBtnShadow, clBtnHighlight);
        } else if (!m_flat || m_hot) {
            canvas.Bevel(area, clBtnHighlight, clBtnShadow);
        }
    }

    // Glyph and caption side by side, centred; pressed, they move down and
    // right by one pixel.
    Font font = m_font;
    if (!Enabled()) font.color = clGrayText;
    const Size glyph = m_glyph.GetSize();
    const Size text = m_caption.empty() ? Size{} : canvas.TextExtent(m_caption, font);
    // Spacing applies only when both glyph and caption have width. A 16-wide glyph and 40-wide
    // text give 60 to centre, so in an 80-wide button x starts at 10.
    const int spacing = (glyph.width > 0 && text.width > 0) ? kGlyphSpacing : 0;
    const int contentWidth = glyph.width + spacing + text.width;
    const int shift = sunk ? 1 : 0;
    int x = (area.width - contentWidth) / 2 + shift;
    if (!m_glyph.Empty()) {
        const int y = (area.height - glyph.height) / 2 + shift;
        canvas.DrawPicture(m_glyph, {x, y, glyph.width, glyph.height}, m_glyph.CornerColor());
        x += glyph.width + spacing;
    }
    if (!m_caption.empty()) {
        // The rectangle's top is the shift, which moves the vertically centred caption down one
        // pixel while the button is sunk.
        canvas.TextRect(m_caption, {x, shift, area.width - x, area.height}, font,
                        {Alignment::Left, Layout::Centre});
    }
}

}  // namespace platform::ui
