#pragma once
// Quenta.exe from its start to its end:
//
//  1. If a viewer already runs (a top-level window titled "Tradora"): with a
//     client's title and point, it is asked to show itself there and the
//     client is registered with it; then this start ends without a window.
//  2. Otherwise the updater is started for the viewer (or for the client
//     that started it hidden), the main window is created, shown unless a
//     client started it hidden, and the message loop runs until the window
//     ends the program.
#include <windows.h>

#include <string>
#include <vector>

namespace messages::viewer {

// `arguments`: the command line's arguments without the program's path.
// Returns the exit code (always 0).
int RunQuenta(const std::vector<std::string>& arguments);

// Hands a second start's client over to the running viewer `viewer`:
// WM_QUENTA_SHOW at the point, then WM_COPYDATA with the client's title.
// Nothing with two arguments or fewer.
void ForwardToRunningViewer(HWND viewer, const std::vector<std::string>& arguments);

}  // namespace messages::viewer
