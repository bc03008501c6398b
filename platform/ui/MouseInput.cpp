/*
 * Turns raw mouse window messages into the layer's events: DecodeMouseInput classifies a message
 * into action, button, client point and MK_* keys, and MakeMouseEvent adds the modifier state, the
 * screen point and a control-relative position. Wheel and context-menu messages, whose coordinates
 * are already on the screen, are decoded separately.
 */
#include "platform/ui/MouseInput.h"

#include <windowsx.h>

namespace platform::ui::detail {

std::optional<MouseInput> DecodeMouseInput(UINT message, WPARAM wParam, LPARAM lParam) {
    MouseInput input;
    input.point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    input.keys = wParam;
    switch (message) {
        case WM_MOUSEMOVE:
            input.action = MouseAction::Move;
            // A move needs no button, so it returns before the second switch and keeps the default
            // Left.
            return input;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            input.action = MouseAction::Down;
            break;
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            input.action = MouseAction::DoubleClick;
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            input.action = MouseAction::Up;
            break;
        default:
            return std::nullopt;
    }
    switch (message) {
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP:
            input.button = MouseButton::Right;
            break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONUP:
            input.button = MouseButton::Middle;
            break;
        default:
            input.button = MouseButton::Left;
            break;
    }
    return input;
}

ShiftState ShiftFromKeys(WPARAM keys) {
    ShiftState shift;
    shift.shift = (keys & MK_SHIFT) != 0;
    shift.ctrl = (keys & MK_CONTROL) != 0;
    // The MK_* flags have no Alt bit, so Alt is read from the keyboard state; a negative value
    // means the key is down.
    shift.alt = GetKeyState(VK_MENU) < 0;
    shift.left = (keys & MK_LBUTTON) != 0;
    shift.right = (keys & MK_RBUTTON) != 0;
    shift.middle = (keys & MK_MBUTTON) != 0;
    return shift;
}

MouseEvent MakeMouseEvent(HWND window, const MouseInput& input, Point origin) {
    MouseEvent event;
    event.button = input.button;
    event.shift = ShiftFromKeys(input.keys);
    event.shift.doubleClick = input.action == MouseAction::DoubleClick;
    POINT screen{input.point.x, input.point.y};
    ClientToScreen(window, &screen);
    event.screen = {screen.x, screen.y};
    // Relative to the control: client point (50, 30) with origin (10, 10) gives (40, 20).
    event.position = {input.point.x - origin.x, input.point.y - origin.y};
    return event;
}

WheelEvent DecodeWheel(WPARAM wParam, LPARAM lParam) {
    WheelEvent event;
    event.delta = GET_WHEEL_DELTA_WPARAM(wParam);
    event.screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    event.shift = ShiftFromKeys(GET_KEYSTATE_WPARAM(wParam));
    return event;
}

Point ContextMenuPoint(HWND window, LPARAM lParam) {
    // An lParam of -1 means the menu came from the keyboard, so the window's caret position is
    // used instead.
    if (lParam == -1) {
        POINT caret{};
        GetCaretPos(&caret);
        ClientToScreen(window, &caret);
        return {caret.x, caret.y};
    }
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

}  // namespace platform::ui::detail
