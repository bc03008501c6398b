/*
 * Lets only one copy of the program run, by looking for its main form through the window title and
 * the form class. HandOverToRunningInstance posts a restore message to a running copy and returns
 * true, or returns false so this start goes on. A named mutex, created once and kept in
 * g_startMutex, tells a start whether another start is running at the same time, so that it waits
 * for that one's window. TerminateRunningInstances walks the top-level windows, collects the
 * processes that own a matching form, and ends them.
 */
#include "planner/mainwindow/SingleInstance.h"

#include <string>
#include <string_view>
#include <vector>

#include "planner/mainwindow/TTForm_Main.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"

namespace planner::mainwindow {
namespace {

// Held for the life of the process; the system frees it when it ends.
HANDLE g_startMutex = nullptr;

// Passed through EnumWindows' LPARAM: the title to match in, and each owning process id out.
struct WindowSearch {
    std::wstring title;
    std::vector<DWORD> processes;
};

// A window counts only when its title equals the search title exactly and its class is the form
// class. A title of 256 characters or more is cut off and never matches. A process owning several
// matching forms is added once for each form.
BOOL CALLBACK CollectOwner(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    wchar_t text[256]{};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    wchar_t className[64]{};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    if (search.title == text && std::wstring_view(className) == platform::ui::kFormClassName) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        search.processes.push_back(process);
    }
    // TRUE keeps the enumeration going over every top-level window.
    return TRUE;
}

}  // namespace

HWND FindRunningInstance(std::string_view title) {
    return FindWindowW(platform::ui::kFormClassName, platform::win::Widen(title).c_str());
}

bool HandOverToRunningInstance(std::string_view title) {
    const std::wstring name = L"Velkor_Orvana_" + platform::win::Widen(title) + L"_Start";
    if (!g_startMutex) g_startMutex = CreateMutexW(nullptr, FALSE, name.c_str());
    // GetLastError must be read right after CreateMutexW, before any other call resets it;
    // ERROR_ALREADY_EXISTS means another start made the name first.
    const bool another = g_startMutex && GetLastError() == ERROR_ALREADY_EXISTS;
    HWND running = FindRunningInstance(title);
    // The other start may still be loading its notes: give it time to show
    // its window rather than start a second program beside it.
    for (int i = 0; another && !running && i < 100; ++i) {
        // Up to 100 waits of 100 ms, about 10 seconds, and only when another start holds the
        // mutex.
        Sleep(100);
        running = FindRunningInstance(title);
    }
    if (!running) return false;
    // Posted, not sent, so this start does not block on the other program's message loop.
    PostMessageW(running, WM_RESTORE_DORVEL, WM_RESTORE_DORVEL, WM_RESTORE_DORVEL);
    return true;
}

void TerminateRunningInstances(std::string_view title) {
    WindowSearch search{platform::win::Widen(title), {}};
    EnumWindows(CollectOwner, reinterpret_cast<LPARAM>(&search));
    const DWORD self = GetCurrentProcessId();
    bool selfToo = false;
    for (DWORD process : search.processes) {
        // Its own process is ended last, after every other one, so the loop can finish.
        if (process == self) {
            selfToo = true;
            continue;
        }
        platform::win::UniqueHandle handle(OpenProcess(PROCESS_TERMINATE, FALSE, process));
        // A process that cannot be opened for termination is passed over.
        if (handle) TerminateProcess(handle.Get(), 0);
        platform::ui::ProcessMessages();
    }
    if (selfToo) TerminateProcess(GetCurrentProcess(), 0);
}

}  // namespace planner::mainwindow
