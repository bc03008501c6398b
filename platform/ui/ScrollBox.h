#pragma once
// A scrolling container: a real child window of its form that is itself a
// host for controls, windowless ones (painted through its own paint path)
// and native ones (child windows of the box), with a vertical scroll bar,
// wheel scrolling and the arrow, page, Home and End keys while it has the
// focus (a press in it gives it the focus). As the class library's scroll
// box does, scrolling moves the controls: a control's bounds are in the
// box's visible client area, so a control placed at content position y
// while the box is scrolled by ScrollPos() goes to y - ScrollPos().
//
// With automatic scrolling on (the default) the scroll range follows the
// controls: it reaches the lowest bottom of the visible controls placed
// directly on the box and is brought up to date before each paint, on
// resizing and by UpdateScrollRange(). With it off the range stays as it
// is while many controls are added; switching it on again updates it once.
//
// A list too long to move every item on each scroll places its items
// itself (owner placement): the box then moves no control when it scrolls,
// its owner places what lies near the view in OnScroll (content position y
// at y - ScrollPos()), and the range is the content height the owner gives.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Host.h"

namespace platform::ui {

class ScrollBox : public Control, public Host {
public:
    ScrollBox(Host& host, Control* parent, std::string name);
    ~ScrollBox() override;

    // The box's own window and events, not its form's.
    using Host::Handle;
    using Host::Invalidate;
    using Host::OnClick;
    using Host::OnMouseDown;
    using Host::OnMouseMove;
    using Host::OnMouseUp;

    int ScrollPos() const noexcept { return m_pos; }
    // Height of the content: the range the scroll bar covers.
    int ContentHeight() const noexcept { return m_contentHeight; }
    // Scrolls to `pos` (kept within the range) and moves the controls.
    void ScrollTo(int pos);
    void ScrollBy(int delta) { ScrollTo(m_pos + delta); }

    bool AutoScroll() const noexcept { return m_autoScroll; }
    void SetAutoScroll(bool autoScroll);
    void UpdateScrollRange();

    // Owner placement: scrolling leaves the controls where they are, and
    // the range is SetContentHeight's, whatever the controls cover.
    bool OwnerPlacement() const noexcept { return m_ownerPlacement; }
    void SetOwnerPlacement(bool ownerPlacement);
    // The height of the content under owner placement.
    void SetContentHeight(int height);

    // Scrolls as little as needed to show the whole control (any control of
    // the box, however deep), its top first when it is taller than the box.
    // Under owner placement the control's bounds are what its owner set.
    void ScrollInView(const Control& control);

    // After the controls moved (by the bar, the wheel or the program); under
    // owner placement, where the owner places them.
    std::function<void()> OnScroll;

    // Pixels one wheel notch scrolls.
    static constexpr int kWheelStep = 68;
    // Pixels the arrows of the scroll bar scroll.
    static constexpr int kLineStep = 17;

protected:
    bool IsWindowless() const override { return false; }
    void PlacementChanged() override;
    void EnabledChanged() override;
    std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyScrollBar();
    int MaxPos() const;
    void Scrolled(int wheelDelta);

    int m_pos = 0;
    int m_contentHeight = 0;
    int m_ownerHeight = 0;  // the content height under owner placement
    int m_wheelRest = 0;    // part of a notch from high-resolution wheels
    bool m_autoScroll = true;
    bool m_ownerPlacement = false;
};

}  // namespace platform::ui
