#pragma once
// The folder remover's one window: never seen, it only carries the timers
// that pace the removal of the emptied program folder.
#include <windows.h>

#include <string>

namespace uninstaller::foldsweep {

class TTForm_Main {
public:
    // `folder` may be empty (nothing to remove).
    explicit TTForm_Main(std::wstring folder);
    TTForm_Main(const TTForm_Main&) = delete;
    TTForm_Main& operator=(const TTForm_Main&) = delete;

    // Creates the window at the bottom right corner, just off the screen,
    // and starts the sequence. False if the window could not be created.
    bool Create(HINSTANCE instance);
    HWND Handle() const noexcept { return m_window; }

    // How long the uninstaller gets to end and delete itself, and how long
    // the window stays after the removal.
    static constexpr UINT kWaitForUninstallerMs = 2000;
    static constexpr UINT kWaitBeforeCloseMs = 1000;
    // The uninstaller's own deletion may finish a little late; an emptied
    // folder is tried again for this long before it is left in place.
    static constexpr UINT kRetryIntervalMs = 250;
    static constexpr UINT kRetryForMs = 6000;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    // True when the folder is gone (or there is nothing to remove).
    bool TryRemoveFolder();

    std::wstring m_folder;
    HWND m_window = nullptr;
    UINT m_retriedMs = 0;
};

}  // namespace uninstaller::foldsweep
