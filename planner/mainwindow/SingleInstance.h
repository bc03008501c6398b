#pragma once
// One Dorvel at a time: a second start finds the first by its top-level
// window title and asks it to come back from the tray.
#include <windows.h>

#include <string_view>

namespace planner::mainwindow {

// The main window titled `title` of a running program, or null. Only the
// program's own forms count: a message box titled alike (a start that is
// telling the user its components are missing) is no running program.
HWND FindRunningInstance(std::string_view title);

// Hands over to a running program, if there is one: posts the restore
// request to it and returns true. Two starts at the same moment meet on a
// named mutex; the later one waits for the first one's window.
bool HandOverToRunningInstance(std::string_view title);

// The last way out when the running program cannot restore itself: ends
// every process that owns a form titled `title` (this one included), one
// after the other.
void TerminateRunningInstances(std::string_view title);

}  // namespace planner::mainwindow
