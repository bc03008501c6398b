/*
 * Runs the folder remover's hidden window as a chain of one-shot timers. A first wait gives the
 * uninstaller time to end; then the folder is removed, or retried at a fixed interval for a
 * limited time while it cannot be removed, and after a short pause the window is destroyed.
 * Destroying the window schedules the remover's own file for deletion and posts the quit message
 * that ends wWinMain's message loop. The window finds this object through its user data, which is
 * set from the create parameter.
 */
#include "uninstaller/foldsweep/TTForm_Main.h"

#include <utility>

#include "platform/win/SelfDelete.h"

namespace uninstaller::foldsweep {

namespace {
constexpr wchar_t kWindowClass[] = L"TTForm_Main.Foldsweep";
constexpr wchar_t kTitle[] = L"Foldsweep";
enum TimerId : UINT_PTR { kTimerStart = 1, kTimerRetry, kTimerClose };
}  // namespace

TTForm_Main::TTForm_Main(std::wstring folder) : m_folder(std::move(folder)) {}

bool TTForm_Main::Create(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &TTForm_Main::WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);

    // A tool window has no task-bar button; placed at the screen's bottom
    // right corner, outside it, it is never seen.
    const int left = GetSystemMetrics(SM_CXSCREEN);
    const int top = GetSystemMetrics(SM_CYSCREEN);
    // Passing this as the create parameter lets WindowProc bind the object on WM_NCCREATE, before
    // CreateWindowExW returns.
    m_window = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, kTitle, WS_POPUP, left, top, 1, 1,
                               nullptr, nullptr, instance, this);
    if (!m_window) return false;
    ShowWindow(m_window, SW_SHOWNOACTIVATE);
    SetTimer(m_window, kTimerStart, kWaitForUninstallerMs, nullptr);
    return true;
}

LRESULT CALLBACK TTForm_Main::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<TTForm_Main*>(create->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Messages that arrive before WM_NCCREATE, and any that arrive after WM_NCDESTROY has cleared
    // the pointer, go to DefWindowProcW.
    auto* self = reinterpret_cast<TTForm_Main*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    // Exceptions are caught here so that none crosses the Win32 callback.
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT TTForm_Main::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            OnTimer(wParam);
            return 0;
        case WM_DESTROY:
            // Last of all, the remover's own file goes the way the
            // uninstaller's went.
            platform::win::DeleteOwnFileOnExit();
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

void TTForm_Main::OnTimer(UINT_PTR id) {
    switch (id) {
        case kTimerStart:
            KillTimer(m_window, kTimerStart);
            if (TryRemoveFolder())
                SetTimer(m_window, kTimerClose, kWaitBeforeCloseMs, nullptr);
            else
                SetTimer(m_window, kTimerRetry, kRetryIntervalMs, nullptr);
            break;
        case kTimerRetry:
            // With 250 ms steps and a 6000 ms limit there are at most 24 retries, so the last try
            // comes about 8 s after Create and the window closes about a second later.
            m_retriedMs += kRetryIntervalMs;
            if (TryRemoveFolder() || m_retriedMs >= kRetryForMs) {
                KillTimer(m_window, kTimerRetry);
                SetTimer(m_window, kTimerClose, kWaitBeforeCloseMs, nullptr);
            }
            break;
        case kTimerClose:
            KillTimer(m_window, kTimerClose);
            DestroyWindow(m_window);
            break;
        default:
            break;
    }
}

bool TTForm_Main::TryRemoveFolder() {
    // An empty folder argument counts as done, so the remover still goes through its close and
    // self-delete steps.
    if (m_folder.empty()) return true;
    // RemoveDirectory removes only an empty folder: a folder that still
    // holds a user's file stays, with the file.
    if (RemoveDirectoryW(m_folder.c_str())) return true;
    const DWORD error = GetLastError();
    // A folder that is already gone counts as removed; any other error, such as a folder that is
    // not empty or is in use, leads to another try.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace uninstaller::foldsweep
