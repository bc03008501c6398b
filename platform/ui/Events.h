#pragma once
// The typed events a form's handlers receive. Window messages and their
// WPARAM / LPARAM stay inside the form layer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The wheel turned while the window had the focus.
struct WheelEvent {
    int delta = 0;  // 120 a notch; positive when turned away from the user
    Point screen;   // the pointer on the screen
    ShiftState shift;
};

// A message of the program's own protocol between its windows, threads or
// programs: WM_APP and above, or a registered message. Its two values come
// as the sender gave them; what they mean is the protocol's business.
struct AppMessage {
    unsigned id = 0;
    std::uintptr_t first = 0;  // the message's first (unsigned) value
    std::intptr_t second = 0;  // its second (signed) value
};

// Bytes another program handed over by WM_COPYDATA. They live only while
// the handler runs.
struct CopyData {
    std::uintptr_t tag = 0;  // the sender's number for the kind of data
    std::string_view bytes;
};

// A key pressed while the form has the focus; set `handled` to keep the
// form layer from acting on it further.
struct KeyEvent {
    unsigned key = 0;  // virtual-key code
    ShiftState shift;
    bool handled = false;
};

// Files dropped on a form (WM_DROPFILES): where, in client coordinates, and
// their full paths in the order given.
struct DroppedFiles {
    Point point;
    std::vector<std::string> paths;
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
