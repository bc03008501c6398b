/*
 * Keeps the panel's look in fields that each setter changes and then invalidates, so the next
 * Paint draws from them. Paint layers a fill (unless transparent), an optional bevel, a flat frame
 * and the caption.
 */
#include "platform/ui/Panel.h"

#include "platform/ui/Host.h"

namespace platform::ui {

// The font and colour are copied from the host when the panel is made, so later changes to the
// host's do not reach it.
Panel::Panel(Host& host, Control* parent, std::string name)
    : Control(host, parent, std::move(name)), m_font(host.DefaultFont()), m_color(host.Color()) {}

void Panel::SetCaption(std::string caption) {
    m_caption = std::move(caption);
    Invalidate();
}

void Panel::SetFont(const Font& font) {
    m_font = font;
    Invalidate();
}

void Panel::SetAlignment(Alignment alignment) {
    m_format.alignment = alignment;
    Invalidate();
}

void Panel::SetColor(TColor color) {
    m_color = color;
    Invalidate();
}

void Panel::SetTransparent(bool transparent) {
    m_transparent = transparent;
    Invalidate();
}

void Panel::SetBevel(Bevel bevel) {
    m_bevel = bevel;
    Invalidate();
}

void Panel::SetBorderColor(TColor color) {
    m_borderColor = color;
    Invalidate();
}

void Panel::Paint(Canvas& canvas) {
    const Rect area = ClientRect();
    if (!m_transparent) canvas.FillRect(area, m_color);
    if (m_bevel == Bevel::Raised) canvas.Bevel(area, clBtnHighlight, clBtnShadow);
    if (m_bevel == Bevel::Lowered) canvas.Bevel(area, clBtnShadow, clBtnHighlight);
    canvas.FrameRect(area, m_borderColor);
    canvas.TextRect(m_caption, area.Inflate(-2), m_font, m_format);
}

}  // namespace platform::ui
