/*
 * Thin wrappers that turn an AppMessage or a byte range into a posted, sent or WM_COPYDATA
 * message.
 */
#include "platform/ui/WindowMessages.h"

#include <algorithm>
#include <climits>

namespace platform::ui {

bool PostMessageTo(HWND window, const AppMessage& message) {
    return PostMessageW(window, message.id, message.first, message.second) != FALSE;
}

void SendMessageTo(HWND window, const AppMessage& message) {
    SendMessageW(window, message.id, message.first, message.second);
}

bool SendCopyData(HWND window, HWND sender, std::string_view bytes,
                  std::chrono::milliseconds timeout, std::uintptr_t tag) {
    // cbData is a DWORD, so a larger range is refused rather than truncated.
    if (bytes.size() > ULONG_MAX) return false;
    COPYDATASTRUCT data{};
    data.dwData = tag;
    data.cbData = static_cast<DWORD>(bytes.size());
    // The receiver only reads them.
    data.lpData = bytes.empty() ? nullptr : const_cast<char*>(bytes.data());
    // A negative timeout waits 0 ms, and one above UINT_MAX is cut to it.
    const auto waitMs = static_cast<UINT>(std::clamp<long long>(timeout.count(), 0, UINT_MAX));
    DWORD_PTR answer = 0;
    const LRESULT sent =
        SendMessageTimeoutW(window, WM_COPYDATA, reinterpret_cast<WPARAM>(sender),
                            reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, waitMs, &answer);
    // Zero from SendMessageTimeoutW means failure or timeout; otherwise the receiver's result
    // decides, and only a non-zero one counts as taken.
    return sent != 0 && answer != FALSE;
}

}  // namespace platform::ui
