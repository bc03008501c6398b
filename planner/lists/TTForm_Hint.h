#pragma once
// The hint window: a speech bubble with a text that points at a place on
// the screen, used for the preview of a sticky note and for the feature
// tips. It closes after a given time, or stays until its "X" is clicked.
#include <string>
#include <string_view>

#include "platform/ui/Form.h"

namespace platform::ui {
class Image;
class Label;
class Shape;
class Timer;
}  // namespace platform::ui

namespace planner {

// Which pointer picture a bubble shows: above or below the point, to its
// left or right.
enum class HintPointer { LeftTop, RightTop, LeftBottom, RightBottom };

// Where a bubble goes for a text of `labelSize` pointing at `point` on a
// screen of `screen`: the window's bounds, and the pointer it shows.
struct HintPlacement {
    platform::ui::Rect window;
    HintPointer pointer;
};
HintPlacement PlaceHintBubble(platform::ui::Size labelSize, platform::ui::Point point,
                              platform::ui::Size screen);

class TTForm_Hint : public platform::ui::Form {
public:
    TTForm_Hint();

    // Shows `text` in `textColour` pointing at (left, top) on the screen; a
    // top or left of 0 takes the pointer's coordinate. With `closeAfterMs`
    // the bubble closes by itself after that time, with 0 it shows its "X"
    // and stays. Asked again for the text it shows, it does nothing.
    void ShowHintBubble(platform::ui::TColor textColour, std::string_view text,
                        unsigned closeAfterMs, int top, int left);

    // The centre of the "X" on the screen, where the feature tips put the
    // pointer.
    platform::ui::Point CloseMarkCentre() const;

    const std::string& Text() const;
    HintPointer Pointer() const noexcept { return m_pointer; }

private:
    void TLabel_CloseClick();
    void TTimer_CloseTimer();
    void Arrange(platform::ui::Size labelSize);

    // The controls, owned by the form.
    platform::ui::Shape* m_background;
    platform::ui::Image* m_corners[4];   // LT, RT, LB, RB
    platform::ui::Image* m_pointers[4];  // in HintPointer order
    platform::ui::Label* m_hint;
    platform::ui::Label* m_close;
    platform::ui::Timer* m_timer;

    HintPointer m_pointer = HintPointer::LeftBottom;
};

}  // namespace planner
