#pragma once
// The typed events a form's handlers receive. Window messages and their
// WPARAM / LPARAM stay inside the form layer.
#include "platform/ui/Geometry.h"

namespace platform::ui {

enum class MouseButton { Left, Right, Middle };

// Modifier keys and mouse buttons held while the event happened.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool left = false;
    bool right = false;
    bool middle = false;
    bool doubleClick = false;
};

struct MouseEvent {
    MouseButton button = MouseButton::Left;  // the button pressed or released
    Point position;                          // in the receiving control's coordinates
    Point screen;                            // on the screen
    ShiftState shift;
};

// A key pressed while the form has the focus; set `handled` to keep the
// form layer from acting on it further.
struct KeyEvent {
    unsigned key = 0;  // virtual-key code
    ShiftState shift;
    bool handled = false;
};

// What closing a form does: OnClose may change it.
enum class CloseAction { None, Hide };

enum class Cursor {
    Default,
    Arrow,
    HandPoint,
    IBeam,
    SizeAll,
    SizeNS,
    SizeWE,
    SizeNWSE,
    SizeNESW,
    Wait
};

}  // namespace platform::ui
