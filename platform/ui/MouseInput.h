#pragma once
// Mouse messages decoded into the layer's typed events. Internal to the
// form layer: hosts and native controls read WM_*BUTTON*, WM_MOUSEMOVE and
// WM_MOUSEWHEEL through these and nothing else does.
#include <windows.h>

#include <optional>

#include "platform/ui/Events.h"
#include "platform/ui/Geometry.h"

namespace platform::ui::detail {

enum class MouseAction { Down, DoubleClick, Up, Move };

struct MouseInput {
    MouseAction action = MouseAction::Move;
    MouseButton button = MouseButton::Left;  // Left for a move
    Point point;                             // in the window's client area
    WPARAM keys = 0;                         // the MK_* state
};

// A button or move message; nothing for any other.
std::optional<MouseInput> DecodeMouseInput(UINT message, WPARAM wParam, LPARAM lParam);
// The modifier keys and buttons held, from a mouse message's MK_* state.
ShiftState ShiftFromKeys(WPARAM keys);
// The event of `input` on `window`, with the position in the coordinates of
// a control whose top-left corner lies at `origin` of the client area.
MouseEvent MakeMouseEvent(HWND window, const MouseInput& input, Point origin = {});
// A WM_MOUSEWHEEL.
WheelEvent DecodeWheel(WPARAM wParam, LPARAM lParam);
// Where a WM_CONTEXTMENU asks for its menu, on the screen: where the right
// button went up, or at the caret of `window` for the menu key.
Point ContextMenuPoint(HWND window, LPARAM lParam);

}  // namespace platform::ui::detail
