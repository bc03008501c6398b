/*
 * Finds a registered main program's message panel by its window text and posts messages to it.
 * FindClientPanel finds the top-level window by exact title and then searches every descendant;
 * PostToClientPanels repeats that search for each registered title on each call.
 */
#include "messages/PanelNotify.h"

#include <string>

#include "platform/win/WideText.h"

namespace messages {

HWND FindClientPanel(std::string_view title) {
    const HWND top = FindWindowW(nullptr, platform::win::Widen(title).c_str());
    if (!top) return nullptr;
    struct Search {
        std::wstring text;
        HWND found = nullptr;
    } search{platform::win::Widen(kPanelWindowText)};
    EnumChildWindows(
        top,
        [](HWND child, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            // The buffer takes 31 characters plus the zero; a child whose text is longer is read
            // cut short and so never equals the panel text.
            wchar_t text[32] = {};
            GetWindowTextW(child, text, 32);
            if (s.text != text) return TRUE;
            s.found = child;
            // Returning FALSE ends the enumeration at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int PostToClientPanels(const ClientRegistry& clients, UINT message, WPARAM wParam, LPARAM lParam) {
    int posted = 0;
    for (const std::string& title : clients.Titles()) {
        if (const HWND panel = FindClientPanel(title)) {
            // Only posts that PostMessageW accepts are counted; a program with no panel is
            // skipped.
            if (PostMessageW(panel, message, wParam, lParam)) ++posted;
        }
    }
    return posted;
}

}  // namespace messages
