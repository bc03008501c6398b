#pragma once
// What the whole program shares on its one user-interface thread: setting
// up the form layer, the message loop and the ProcessMessages helper for
// loops that keep the interface alive, work handed over from other threads,
// the screen, the cursors, and the report of an event handler's failure.
#include <windows.h>

#include <chrono>
#include <functional>
#include <string_view>

#include "platform/ui/Events.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

// Sets up the common controls and the layer's window classes. Every form
// calls it; the first call comes from the user-interface thread.
void Initialize();

// Registers a window class of the layer's windows (double clicks, the
// arrow cursor, no background: the windows paint all of it) once per
// process, and returns its name; null when the system refuses it.
const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC procedure);

// Handles every message waiting for this thread, then returns. A WM_QUIT is
// left in the queue for the main loop.
void ProcessMessages();
// Keeps handling messages until `duration` has passed.
void ProcessMessagesFor(std::chrono::milliseconds duration);
// Handles messages until `done` is true or `limit` has passed; true if done.
bool ProcessMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
// The program's message loop; returns the exit code of WM_QUIT.
int RunMessageLoop();

// Runs `task` on the user-interface thread the next time its messages are
// handled. May be called from any thread once Initialize has run.
void PostUiTask(std::function<void()> task);

// True while a window of this program is the foreground window.
bool IsApplicationActive();

// The primary screen, as the class library's Screen.Width / Screen.Height.
Size ScreenSize();
Point CursorPosition();

// The cursor to show for a control's cursor setting. HandPoint is the
// program's "HANDPOINT" cursor resource (the system hand when a program
// carries none).
HCURSOR CursorHandle(Cursor cursor);

// Where an exception thrown by an event handler ends: the window procedure
// catches it, so it never crosses into the system, and reports it here.
// The default handler writes it to the debugger output.
void SetEventErrorHandler(std::function<void(std::string_view what)> handler);
void ReportEventError(std::string_view what) noexcept;

}  // namespace platform::ui
