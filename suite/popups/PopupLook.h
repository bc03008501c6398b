#pragma once
// What the suite's pop-up windows share in their look.
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Form;
class Label;
class Shape;
class SpeedButton;
}  // namespace platform::ui

namespace suite::popups {

using platform::ui::TColor;

// The background of every pop-up window, made fully transparent, so only
// the rounded shape drawn on it shows.
inline constexpr TColor kPopupColourKey = 3635455;

// Title strips and their text.
inline constexpr TColor kTitleColour = platform::ui::RGBColor(34, 134, 193);
inline constexpr TColor kTitleTextColour = platform::ui::clWhite;
inline constexpr TColor kFrameColour = platform::ui::RGBColor(0, 64, 128);
inline constexpr TColor kLinkColour = platform::ui::RGBColor(0, 0, 238);

inline platform::ui::Font TextFont(TColor colour = platform::ui::clBlack) {
    return {"新細明體", 9, 0, colour};
}
inline platform::ui::Font TitleFont() {
    return {"新細明體", 9, platform::ui::fsBold, kTitleTextColour};
}
inline platform::ui::Font ButtonFont(TColor colour = platform::ui::clBlack) {
    return {"Arial", 9, platform::ui::fsBold, colour};
}

// Paints the form's background in the colour key and makes it transparent.
void UseColourKey(platform::ui::Form& form);

// An answer button ("OK", "NO", "O", "X"): white, with a bold caption and
// the hand cursor. Owned by the form.
platform::ui::SpeedButton& AddAnswerButton(platform::ui::Form& form, const char* name,
                                           const platform::ui::Rect& bounds, const char* caption,
                                           const char* hint,
                                           TColor captionColour = platform::ui::clBlack);

// The rounded background in the title colour, which drags the window, with
// the title label (also dragging) and the "X" that closes the window. The
// controls are owned by the form.
struct TitleStrip {
    platform::ui::Shape* back;
    platform::ui::Label* title;
    platform::ui::SpeedButton* close;
};
TitleStrip AddTitleStrip(platform::ui::Form& form, const platform::ui::Rect& back,
                         const platform::ui::Rect& title, const platform::ui::Rect& close);

}  // namespace suite::popups
