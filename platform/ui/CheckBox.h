#pragma once
// A windowless check box: a square box with a check mark and its caption,
// drawn over its parent's background in the caption's font colour. A click
// (left press and release on it) toggles the mark and then runs OnClick;
// setting the mark from the program runs nothing.
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace platform::ui {

class CheckBox : public Control {
public:
    CheckBox(Host& host, Control* parent, std::string name, std::string caption = {});

    const std::string& Caption() const noexcept { return m_caption; }
    void SetCaption(std::string caption);
    const Font& GetFont() const noexcept { return m_font; }
    void SetFont(const Font& font);
    void SetFontColor(TColor color);

    bool Checked() const noexcept { return m_checked; }
    void SetChecked(bool checked);

    // Toggles the mark, then runs OnClick.
    void Click() override;

    // The box's place in the control: its side and the gap to the caption.
    static constexpr int kBoxSize = 13;
    static constexpr int kCaptionGap = 4;

protected:
    void Paint(Canvas& canvas) override;

private:
    std::string m_caption;
    Font m_font;
    bool m_checked = false;
};

}  // namespace platform::ui
