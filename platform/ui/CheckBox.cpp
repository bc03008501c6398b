/*
 * Draws a check box and tracks its state. Every setter invalidates the control so the next Paint
 * shows the change. Click toggles the checked state before calling Control::Click. Paint draws the
 * box, the tick when checked, and the caption centred vertically beside the box, all greyed while
 * the control is disabled.
 */
#include "platform/ui/CheckBox.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Host.h"

namespace platform::ui {

CheckBox::CheckBox(Host& host, Control* parent, std::string name, std::string caption)
    : Control(host, parent, std::move(name)),
      m_caption(std::move(caption)),
      m_font(host.DefaultFont()) {}

void CheckBox::SetCaption(std::string caption) {
    m_caption = std::move(caption);
    Invalidate();
}

void CheckBox::SetFont(const Font& font) {
    m_font = font;
    Invalidate();
}

void CheckBox::SetFontColor(TColor color) {
    m_font.color = color;
    Invalidate();
}

void CheckBox::SetChecked(bool checked) {
    // An unchanged state causes no repaint.
    if (checked == m_checked) return;
    m_checked = checked;
    Invalidate();
}

void CheckBox::Click() {
    // The state is toggled first, so anything Control::Click runs sees the new value.
    SetChecked(!m_checked);
    Control::Click();
}

void CheckBox::Paint(Canvas& canvas) {
    const int top = (Bounds().height - kBoxSize) / 2;
    const Rect box{0, top, kBoxSize, kBoxSize};
    canvas.FillRect(box, Enabled() ? clWindow : clBtnFace);
    canvas.FrameRect(box, clBtnShadow);
    const TColor markColor = Enabled() ? clWindowText : clGrayText;
    if (m_checked) {
        // A tick of three pixel-wide strokes, as the system draws it.
        const Pen pen{markColor, 1, PenStyle::Solid};
        for (int i = 0; i < 3; ++i) {
            // Each pass shifts both strokes one pixel down, which thickens the tick to three
            // pixels.
            canvas.Line({3, top + 5 + i}, {5, top + 7 + i}, pen);
            canvas.Line({5, top + 7 + i}, {10, top + 2 + i}, pen);
        }
    }
    Font font = m_font;
    // A disabled caption is grey whatever colour was set.
    if (!Enabled()) font.color = clGrayText;
    const int captionLeft = kBoxSize + kCaptionGap;
    canvas.TextRect(m_caption, {captionLeft, 0, Bounds().width - captionLeft, Bounds().height},
                    font, {Alignment::Left, Layout::Centre, false, false});
}

}  // namespace platform::ui
