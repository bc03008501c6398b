#pragma once
// What the message viewer and the programs it serves know of each other's
// windows: titles to find them by and the messages between them.
#include <string>
#include <string_view>
#include <vector>

namespace messages {

// The viewer's application and main window title.
inline constexpr char kViewerTitle[] = "Tradora";
// The window text of a main program's message panel.
inline constexpr char kPanelWindowText[] = "TCNQuenta_Msg";

// WM_APP-based messages between the programs.
inline constexpr unsigned WM_QUENTA_SHOW = 0x80C9;       // to the viewer: wParam x, lParam y
inline constexpr unsigned WM_QUENTA_HIDE = 0x80CA;       // to the viewer
inline constexpr unsigned WM_QUENTA_RELEASE = 0x80CB;    // to the viewer
inline constexpr unsigned WM_QUENTA_HIGHLIGHT = 0x80CC;  // to a panel: wParam index, lParam seconds
inline constexpr unsigned WM_QUENTA_READ = 0x80CD;       // to a panel: wParam index

// The main programs registered with the viewer (by WM_COPYDATA with their
// window title). The count counts registrations; a release lowers it but
// keeps the title, so a program that comes back is not listed twice.
class ClientRegistry {
public:
    // Adds a title not yet listed and raises the count; false for an empty
    // or listed one.
    bool Register(std::string_view title);
    void Release() { --m_count; }
    int Count() const { return m_count; }
    const std::vector<std::string>& Titles() const { return m_titles; }

private:
    std::vector<std::string> m_titles;
    int m_count = 0;
};

}  // namespace messages
