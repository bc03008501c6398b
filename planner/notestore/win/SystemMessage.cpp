/*
 * Shows text in a task-modal Windows message box, widening both strings for MessageBoxW, and wraps
 * that as a Notifier.
 */
#include "planner/notestore/win/SystemMessage.h"

#include <windows.h>

#include "platform/win/WideText.h"

namespace notestore {

void ShowSystemMessage(std::string_view caption, std::string_view text) {
    const std::wstring wideCaption = platform::win::Widen(caption);
    const std::wstring wideText = platform::win::Widen(text);
    MessageBoxW(nullptr, wideText.c_str(), wideCaption.c_str(),
                MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND | MB_TASKMODAL);
}

Notifier SystemMessageNotifier(std::string caption) {
    // The caption is moved into the lambda, so the Notifier outlives the caller's string.
    return [caption = std::move(caption)](const std::string& message) {
        ShowSystemMessage(caption, message);
    };
}

}  // namespace notestore
