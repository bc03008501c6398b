#pragma once
// A horizontal track bar, a real child window: a thumb on a scale from
// MinValue to MaxValue. OnChange runs when the user moves the thumb (by the
// mouse or the keys), not when the program sets the position.
#include <functional>
#include <string>

#include "platform/ui/NativeControl.h"

namespace platform::ui {

class TrackBar : public NativeControl {
public:
    TrackBar(Host& host, Control* parent, std::string name);

    int Position() const;
    // Clamped to the range by the control.
    void SetPosition(int position);
    int MinValue() const;
    int MaxValue() const;
    void SetRange(int minValue, int maxValue);

    // Gives the bar the keyboard focus.
    void Focus();

    // What the user's move does: the thumb to `position`, then OnChange.
    // Tests act through it.
    void Slide(int position);

    std::function<void()> OnChange;

protected:
    std::optional<LRESULT> HandleReflected(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace platform::ui
