#pragma once
// A windowless text label: transparent (drawn over whatever lies below) or
// opaque in its own colour, with alignment, vertical layout, word wrap, and
// optionally sized to its text.
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace platform::ui {

class Label : public Control {
public:
    Label(Host& host, Control* parent, std::string name, std::string caption = {});

    const std::string& Caption() const noexcept { return m_caption; }
    void SetCaption(std::string caption);

    const Font& GetFont() const noexcept { return m_font; }
    void SetFont(const Font& font);
    void SetFontColor(TColor color);

    // Background colour, used when the label is not transparent.
    TColor Color() const noexcept { return m_color; }
    void SetColor(TColor color);
    bool Transparent() const noexcept { return m_transparent; }
    void SetTransparent(bool transparent);

    const TextFormat& Format() const noexcept { return m_format; }
    void SetAlignment(Alignment alignment);
    void SetLayout(Layout layout);
    void SetWordWrap(bool wordWrap);
    // "..." where a single line does not fit.
    void SetEndEllipsis(bool endEllipsis);

    // Width and height follow the caption (with word wrap, only the height).
    bool AutoSize() const noexcept { return m_autoSize; }
    void SetAutoSize(bool autoSize);

protected:
    void Paint(Canvas& canvas) override;

private:
    void AdjustSize();

    std::string m_caption;
    Font m_font;
    TColor m_color;
    bool m_transparent = true;
    TextFormat m_format;
    bool m_autoSize = false;
};

}  // namespace platform::ui
