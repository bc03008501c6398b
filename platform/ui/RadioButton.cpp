/*
 * Gives radio buttons their grouping and look. Checking one clears each other RadioButton with the
 * same parent, or with no parent when this one has none. Painting draws a round box and a dot in
 * place of the check box's square.
 */
#include "platform/ui/RadioButton.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Host.h"

namespace platform::ui {

RadioButton::RadioButton(Host& host, Control* parent, std::string name, std::string caption)
    : CheckBox(host, parent, std::move(name), std::move(caption)) {}

void RadioButton::SetChecked(bool checked) {
    if (checked) {
        // The group: the radio buttons beside this one under the same parent.
        const std::vector<Control*>* siblings =
            Parent() ? &Parent()->Children() : &HostWindow().Controls();
        // Siblings are cleared with false, which skips this loop, so clearing never recurses.
        for (Control* sibling : *siblings) {
            auto* radio = dynamic_cast<RadioButton*>(sibling);
            if (radio && radio != this && radio->Parent() == Parent()) radio->SetChecked(false);
        }
    }
    CheckBox::SetChecked(checked);
}

void RadioButton::Click() {
    SetChecked(true);
    Control::Click();
}

void RadioButton::Paint(Canvas& canvas) {
    // The mark is centred vertically, and the caption starts kCaptionGap to its right.
    const int top = (Bounds().height - kBoxSize) / 2;
    const Rect box{0, top, kBoxSize, kBoxSize};
    canvas.DrawShape(ShapeType::Ellipse, box, Pen{clBtnShadow},
                     Brush{Enabled() ? clWindow : clBtnFace});
    const TColor markColor = Enabled() ? clWindowText : clGrayText;
    if (Checked())
        canvas.DrawShape(ShapeType::Ellipse, {4, top + 4, 5, 5}, Pen{markColor}, Brush{markColor});
    Font font = GetFont();
    if (!Enabled()) font.color = clGrayText;
    const int captionLeft = kBoxSize + kCaptionGap;
    canvas.TextRect(Caption(), {captionLeft, 0, Bounds().width - captionLeft, Bounds().height},
                    font, {Alignment::Left, Layout::Centre, false, false});
}

}  // namespace platform::ui
