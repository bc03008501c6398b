/*
 * Helpers that give the pop-up forms their shared look: a colour-keyed transparent background,
 * white answer buttons and a title strip. Each control they add belongs to the form. AddTitleStrip
 * returns pointers to its three controls, so a caller can set the caption or attach handlers.
 */
#include "suite/popups/PopupLook.h"

#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"

namespace suite::popups {

namespace ui = platform::ui;

void UseColourKey(ui::Form& form) {
    form.SetColor(kPopupColourKey);
    // The fill colour and the transparent colour are the same key, so every pixel left unpainted
    // shows through.
    form.SetTransparentColor(kPopupColourKey);
}

ui::SpeedButton& AddAnswerButton(ui::Form& form, const char* name, const ui::Rect& bounds,
                                 const char* caption, const char* hint, TColor captionColour) {
    auto& button = form.Add<ui::SpeedButton>(nullptr, name, bounds, caption);
    button.SetFont(ButtonFont(captionColour));
    button.SetTransparent(false);
    button.SetColor(ui::clWhite);
    button.SetHint(hint);
    button.SetCursor(ui::Cursor::HandPoint);
    return button;
}

TitleStrip AddTitleStrip(ui::Form& form, const ui::Rect& back, const ui::Rect& title,
                         const ui::Rect& close) {
    TitleStrip strip{};
    strip.back = &form.Add<ui::Shape>(nullptr, "TShape_Back", back, ui::ShapeType::RoundRect);
    strip.back->SetPen({kFrameColour});
    strip.back->SetBrushColor(kTitleColour);
    strip.back->SetDragsForm(true);
    strip.title = &form.Add<ui::Label>(nullptr, "TRzLabel_Title", title);
    strip.title->SetFont(TitleFont());
    strip.title->SetLayout(ui::Layout::Centre);
    strip.title->SetDragsForm(true);
    strip.close = &form.Add<ui::SpeedButton>(nullptr, "TSpeedButton_Close", close, "X");
    strip.close->SetFont(ButtonFont(kTitleTextColour));
    strip.close->SetHint("關閉");
    // The handler captures the form by reference; the button belongs to that form, so the form is
    // still there whenever the handler runs.
    strip.close->OnClick = [&form] { form.Close(); };
    return strip;
}

}  // namespace suite::popups
