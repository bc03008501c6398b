/*
 * Runs the program's single user-interface thread. Initialize sets up the common controls and
 * creates a hidden message-only window. PostUiTask appends a task under a mutex and posts
 * kRunTasks to that window. TaskWindowProc then drains the queue on the thread that called
 * Initialize, so Initialize must run before any task is posted. The ProcessMessages family pumps
 * the thread's queue for nested waits, while RunMessageLoop is the blocking main loop. Exceptions
 * from tasks go to ReportEventError, which calls the handler set by SetEventErrorHandler or writes
 * to the debugger output.
 */
#include "platform/ui/Application.h"

#include <commctrl.h>

#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>
#include <string>

#include "platform/win/UserHandles.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {

constexpr wchar_t kTaskWindowClass[] = L"OrvanaUiTasks";
// WM_APP and above are free for a program's own use, so this cannot collide with a system message.
constexpr UINT kRunTasks = WM_APP + 1;

// Work posted from other threads, run by a message-only window of the
// user-interface thread.
struct UiTaskQueue {
    // Guards only `tasks`. It is held just long enough to push or swap and never while a task
    // runs, so a task can call PostUiTask without deadlocking.
    std::mutex lock;
    std::deque<std::function<void()>> tasks;
    win::UniqueWindow window;

    // Runs the tasks waiting now; tasks they post wait for the next
    // message, so a task can let the messages it caused be handled first.
    void RunWaiting() {
        std::deque<std::function<void()>> waiting;
        {
            std::lock_guard<std::mutex> guard(lock);
            // The swap takes every waiting task and leaves the queue empty. A task posted during
            // the loop below lands in the fresh queue and is run by the message its own PostUiTask
            // posts.
            waiting.swap(tasks);
        }
        // Each task is caught on its own. If the second of three tasks throws, the error is
        // reported and the third still runs.
        for (auto& task : waiting) {
            try {
                task();
            } catch (const std::exception& e) {
                ReportEventError(e.what());
            } catch (...) {
                ReportEventError("unknown exception in a posted task");
            }
        }
    }
};

UiTaskQueue& TaskQueue() {
    static UiTaskQueue queue;
    return queue;
}

LRESULT CALLBACK TaskWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunTasks) {
        // A message may find the queue already empty because an earlier message took its task;
        // that run simply does nothing.
        TaskQueue().RunWaiting();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::function<void(std::string_view)>& ErrorHandler() {
    // Empty until SetEventErrorHandler is called; ReportEventError then falls back to the debugger
    // output.
    static std::function<void(std::string_view)> handler;
    return handler;
}

}  // namespace

void Initialize() {
    static bool done = false;
    // Only the first call does the setup; every later call returns at once.
    if (done) return;
    done = true;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES |
                                                        ICC_DATE_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW taskClass{};
    taskClass.cbSize = sizeof(taskClass);
    taskClass.lpfnWndProc = TaskWindowProc;
    taskClass.hInstance = GetModuleHandleW(nullptr);
    taskClass.lpszClassName = kTaskWindowClass;
    RegisterClassExW(&taskClass);
    // HWND_MESSAGE makes a window that is never shown but receives posted messages. It belongs to
    // the calling thread, which is why tasks run there.
    TaskQueue().window.Reset(CreateWindowExW(0, kTaskWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                             nullptr, GetModuleHandleW(nullptr), nullptr));
}

const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    // An existing class counts as success, so a second form of the same kind gets the name back
    // rather than null.
    const bool registered =
        RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return registered ? name : nullptr;
}

void ProcessMessages() {
    MSG message;
    // PeekMessageW does not block, so the loop ends as soon as the queue is empty.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // PeekMessageW has removed the WM_QUIT. Posting it again leaves it for RunMessageLoop,
            // which ends with the same exit code.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool ProcessMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        ProcessMessages();
        // A null `done` never ends the loop early, which is how ProcessMessagesFor runs for its
        // full duration.
        if (done && done()) return true;
        const auto now = std::chrono::steady_clock::now();
        // With a zero limit the queue is drained once, `done` is checked, and the function returns
        // false.
        if (now >= end) return false;
        // duration_cast truncates, so 0.4 ms left becomes 0 and the +1 makes it a 1 ms wait
        // instead of a busy spin. With 3 ms left the wait is 4 ms; with 50 ms left it is capped at
        // 10.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        // Sleeps until a message arrives, at most until the end, and at
        // most 10 ms so that `done` is looked at again soon.
        MsgWaitForMultipleObjectsEx(0, nullptr,
                                    static_cast<DWORD>(std::min<long long>(left.count() + 1, 10)),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void ProcessMessagesFor(std::chrono::milliseconds duration) {
    ProcessMessagesUntil(nullptr, duration);
}

int RunMessageLoop() {
    MSG message;
    BOOL result;
    // GetMessageW returns 0 for WM_QUIT, whose wParam carries the code given to PostQuitMessage;
    // it returns -1 on error.
    while ((result = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (result == -1) return -1;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

void PostUiTask(std::function<void()> task) {
    UiTaskQueue& queue = TaskQueue();
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        queue.tasks.push_back(std::move(task));
    }
    // The message is posted after the lock is released.
    PostMessageW(queue.window.Get(), kRunTasks, 0, 0);
}

bool IsApplicationActive() {
    HWND foreground = GetForegroundWindow();
    if (!foreground) return false;
    DWORD processId = 0;
    GetWindowThreadProcessId(foreground, &processId);
    // Compares the process that owns the foreground window with this one. A foreground window of
    // another process gives false.
    return processId == GetCurrentProcessId();
}

Size ScreenSize() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

Point CursorPosition() {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

HCURSOR CursorHandle(Cursor cursor) {
    const wchar_t* system = IDC_ARROW;
    switch (cursor) {
        case Cursor::HandPoint: {
            // The static lambda loads the cursor once. It tries the program's own resource first
            // and falls back to the system hand.
            static const HCURSOR hand = [] {
                HCURSOR own = LoadCursorW(GetModuleHandleW(nullptr), L"HANDPOINT");
                return own ? own : LoadCursorW(nullptr, IDC_HAND);
            }();
            return hand;
        }
        case Cursor::IBeam:
            system = IDC_IBEAM;
            break;
        case Cursor::SizeAll:
            system = IDC_SIZEALL;
            break;
        case Cursor::SizeNS:
            system = IDC_SIZENS;
            break;
        case Cursor::SizeWE:
            system = IDC_SIZEWE;
            break;
        case Cursor::SizeNWSE:
            system = IDC_SIZENWSE;
            break;
        case Cursor::SizeNESW:
            system = IDC_SIZENESW;
            break;
        case Cursor::Wait:
            system = IDC_WAIT;
            break;
        case Cursor::Default:
        case Cursor::Arrow:
            break;
    }
    // Default and Arrow leave `system` at IDC_ARROW.
    return LoadCursorW(nullptr, system);
}

void SetEventErrorHandler(std::function<void(std::string_view what)> handler) {
    // An empty function restores the fallback to the debugger output.
    ErrorHandler() = std::move(handler);
}

void ReportEventError(std::string_view what) noexcept {
    // The function is noexcept, so a throwing handler, or a failure in Widen or the string
    // allocation, is swallowed here; an exception escaping would terminate the program.
    try {
        if (ErrorHandler()) {
            ErrorHandler()(what);
            return;
        }
        const std::wstring text = L"event handler failed: " + win::Widen(what) + L"\n";
        OutputDebugStringW(text.c_str());
    } catch (...) {
    }
}

}  // namespace platform::ui
