#pragma once
// A windowless button with a caption and an optional glyph. A flat button
// shows its border only under the pointer and while pressed; a transparent
// one lets its background show through. A click is a left press and release
// on the button.
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Picture.h"

namespace platform::ui {

class SpeedButton : public Control {
public:
    SpeedButton(Host& host, Control* parent, std::string name, std::string caption = {});

    const std::string& Caption() const noexcept { return m_caption; }
    void SetCaption(std::string caption);
    const Font& GetFont() const noexcept { return m_font; }
    void SetFont(const Font& font);
    void SetFontColor(TColor color);

    // Drawn left of the caption; its bottom-left colour is transparent.
    const Picture& Glyph() const noexcept { return m_glyph; }
    void SetGlyph(Picture glyph);

    bool Flat() const noexcept { return m_flat; }
    void SetFlat(bool flat);
    TColor Color() const noexcept { return m_color; }
    void SetColor(TColor color);
    void SetTransparent(bool transparent);

    // Held down (a toggle's state); drawn pressed.
    bool Down() const noexcept { return m_down; }
    void SetDown(bool down);

    // Drawing state, for tests and custom drawing.
    bool Hot() const noexcept { return m_hot; }
    bool Pressed() const noexcept { return m_pressed && m_pointerInside; }

protected:
    void Paint(Canvas& canvas) override;
    void MouseDown(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    void MouseUp(const MouseEvent& event) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    std::string m_caption;
    Font m_font;
    Picture m_glyph;
    TColor m_color = clBtnFace;
    bool m_flat = true;
    bool m_transparent = true;
    bool m_down = false;
    bool m_hot = false;
    bool m_pressed = false;
    bool m_pointerInside = false;
};

}  // namespace platform::ui
