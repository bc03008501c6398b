#pragma once
// Messages of a program's own protocols to a window of this program or of
// another, in the terms the receiving window's hooks use (OnAppMessage,
// OnCopyData), so no sender packs WPARAM / LPARAM itself.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/ui/Events.h"

namespace platform::ui {

// Puts the message in the window's queue; false when the system refuses
// (no such window, a full queue).
bool PostMessageTo(HWND window, const AppMessage& message);
// Has the window handle the message now and waits until it has.
void SendMessageTo(HWND window, const AppMessage& message);
// Hands `bytes` to `window` by WM_COPYDATA on behalf of `sender` (may be
// null), waiting at most `timeout` for a window that does not answer, so a
// hung receiver cannot hold the caller. True when the receiver took them.
bool SendCopyData(HWND window, HWND sender, std::string_view bytes,
                  std::chrono::milliseconds timeout, std::uintptr_t tag = 0);

}  // namespace platform::ui
