/*
 * A windowless label that keeps its caption, font, colours and text format and paints them itself
 * on the host's canvas. Setters that change the text's size call AdjustSize before Invalidate, so
 * the repaint uses the new bounds; the colour, alignment, layout and ellipsis setters only
 * repaint.
 */
#include "platform/ui/Label.h"

#include "platform/ui/Host.h"
#include "platform/win/Gdi.h"

namespace platform::ui {

Label::Label(Host& host, Control* parent, std::string name, std::string caption)
    : Control(host, parent, std::move(name)),
      m_caption(std::move(caption)),
      m_font(host.DefaultFont()),
      m_color(host.Color()) {}

void Label::SetCaption(std::string caption) {
    // An unchanged caption skips the measuring and the repaint.
    if (caption == m_caption) return;
    m_caption = std::move(caption);
    AdjustSize();
    Invalidate();
}

void Label::SetFont(const Font& font) {
    m_font = font;
    AdjustSize();
    Invalidate();
}

void Label::SetFontColor(TColor color) {
    m_font.color = color;
    Invalidate();
}

void Label::SetColor(TColor color) {
    m_color = color;
    Invalidate();
}

void Label::SetTransparent(bool transparent) {
    m_transparent = transparent;
    Invalidate();
}

void Label::SetAlignment(Alignment alignment) {
    m_format.alignment = alignment;
    Invalidate();
}

void Label::SetLayout(Layout layout) {
    m_format.layout = layout;
    Invalidate();
}

void Label::SetWordWrap(bool wordWrap) {
    m_format.wordWrap = wordWrap;
    AdjustSize();
    Invalidate();
}

void Label::SetEndEllipsis(bool endEllipsis) {
    m_format.endEllipsis = endEllipsis;
    Invalidate();
}

void Label::SetAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    AdjustSize();
}

void Label::AdjustSize() {
    if (!m_autoSize) return;
    // The text is measured on a screen device context with the host's fonts.
    win::WindowDC screen(nullptr);
    Canvas canvas(screen.Get(), HostWindow().Fonts());
    const Rect& bounds = Bounds();
    // With word wrap the current width is the wrap limit and only the height follows the text;
    // without it the limit passed is 0 and both sides follow the text.
    const Size text = canvas.TextExtent(m_caption, m_font, m_format.wordWrap ? bounds.width : 0);
    SetSize({m_format.wordWrap ? bounds.width : text.width, text.height});
}

void Label::Paint(Canvas& canvas) {
    const Rect area = ClientRect();
    if (!m_transparent) canvas.FillRect(area, m_color);
    Font font = m_font;
    // A disabled label greys a copy of its font, leaving m_font as it was set.
    if (!Enabled()) font.color = clGrayText;
    canvas.TextRect(m_caption, area, font, m_format);
}

}  // namespace platform::ui
