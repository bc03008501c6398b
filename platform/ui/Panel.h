#pragma once
// A windowless panel: a filled area that holds other controls, with an
// optional caption, bevel and flat border. Its children are clipped to it
// and hidden with it.
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace platform::ui {

enum class Bevel { None, Raised, Lowered };

class Panel : public Control {
public:
    Panel(Host& host, Control* parent, std::string name);

    const std::string& Caption() const noexcept { return m_caption; }
    void SetCaption(std::string caption);
    const Font& GetFont() const noexcept { return m_font; }
    void SetFont(const Font& font);
    void SetAlignment(Alignment alignment);

    TColor Color() const noexcept { return m_color; }
    void SetColor(TColor color);
    // Lets what lies below show through (no fill).
    void SetTransparent(bool transparent);
    void SetBevel(Bevel bevel);
    // A one-pixel flat border (clNone for none).
    void SetBorderColor(TColor color);

protected:
    void Paint(Canvas& canvas) override;

private:
    std::string m_caption;
    Font m_font;
    TextFormat m_format{Alignment::Centre, Layout::Centre};
    TColor m_color;
    bool m_transparent = false;
    Bevel m_bevel = Bevel::None;
    TColor m_borderColor = clNone;
};

}  // namespace platform::ui
