/*
 * Wraps a native track bar: range and position live in the control and are read back by message,
 * and only user moves (reflected WM_HSCROLL) or Slide run OnChange.
 */
#include "platform/ui/TrackBar.h"

#include <commctrl.h>

namespace platform::ui {

TrackBar::TrackBar(Host& host, Control* parent, std::string name)
    : NativeControl(host, parent, std::move(name)) {
    CreateHandle(TRACKBAR_CLASSW, TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP, 0);
}

int TrackBar::Position() const {
    return static_cast<int>(SendMessageW(Handle(), TBM_GETPOS, 0, 0));
}

void TrackBar::SetPosition(int position) {
    // TRUE asks the control to redraw the thumb at once.
    SendMessageW(Handle(), TBM_SETPOS, TRUE, position);
}

int TrackBar::MinValue() const {
    return static_cast<int>(SendMessageW(Handle(), TBM_GETRANGEMIN, 0, 0));
}

int TrackBar::MaxValue() const {
    return static_cast<int>(SendMessageW(Handle(), TBM_GETRANGEMAX, 0, 0));
}

void TrackBar::SetRange(int minValue, int maxValue) {
    SendMessageW(Handle(), TBM_SETRANGEMIN, FALSE, minValue);
    // Only the second call redraws, so a range change repaints once.
    SendMessageW(Handle(), TBM_SETRANGEMAX, TRUE, maxValue);
}

void TrackBar::Focus() {
    SetFocus(Handle());
}

void TrackBar::Slide(int position) {
    SetPosition(position);
    // Runs OnChange even when the thumb was already there or the control clamped the position.
    if (OnChange) OnChange();
}

std::optional<LRESULT> TrackBar::HandleReflected(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_HSCROLL) return std::nullopt;
    // The end of a move repeats the last position: one change per step.
    if (LOWORD(wParam) != TB_ENDTRACK && OnChange) OnChange();
    return 0;
}

}  // namespace platform::ui
