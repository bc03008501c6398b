#pragma once
// The frame animation: a rectangle outline that grows from a point or
// shrinks from a size at a place on the screen, for at most half a second.
#include <chrono>
#include <functional>

#include "platform/ui/Form.h"

namespace platform::ui {
class Shape;
}

namespace suite {

class TTForm_ShowFrame : public platform::ui::Form {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    TTForm_ShowFrame();

    // Draws the outline in `colour` (a plain rectangle when `plain`, else
    // rounded) at (left, top), from 1 × 1 to about width × height when
    // `grow`, else the other way, a step every millisecond or so while the
    // interface stays alive; stops once 500 ms have passed, then hides.
    // Returns the number of steps shown (0 when an animation already runs:
    // a handler called while it handles messages cannot start another).
    int ShowFrameAnimation(bool grow, int height, bool plain, platform::ui::TColor colour, int top,
                           int left, int width);

    // The time source of the 500 ms limit (tests replace it).
    void SetClock(Clock clock) { m_clock = std::move(clock); }

private:
    platform::ui::Shape* m_frame;  // owned by the form
    Clock m_clock;
    bool m_running = false;
};

}  // namespace suite
