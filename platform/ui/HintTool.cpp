/*
 * Runs one tooltip control per host. A single tool with a fixed id covers a rectangle of the host,
 * and its rectangle and text are swapped as the pointer moves between windowless controls. Each
 * native child with a hint gets a tool of its own, identified by its window handle. TTF_SUBCLASS
 * makes the tooltip watch the mouse messages of the host and the children itself, so none have to
 * be forwarded.
 */
#include "platform/ui/HintTool.h"

#include <commctrl.h>

#include "platform/win/WideText.h"

namespace platform::ui {

namespace {

// The single area tool's id; child tools are identified by their handle (TTF_IDISHWND) instead.
constexpr UINT_PTR kAreaTool = 1;
// Long hints (a message box repeats its whole text as its hint) wrap.
constexpr int kMaxHintWidth = 400;

TOOLINFOW AreaTool(HWND host) {
    // Only identifies the tool; callers fill in the rectangle and text.
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = host;
    tool.uId = kAreaTool;
    return tool;
}

TOOLINFOW WindowTool(HWND host, HWND child) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    tool.hwnd = host;
    tool.uId = reinterpret_cast<UINT_PTR>(child);
    return tool;
}

}  // namespace

HintTool::HintTool(HWND host, HFONT font) : m_host(host) {
    // The tooltip is owned by the host. TTS_NOPREFIX keeps & characters as written, and
    // TTS_ALWAYSTIP shows hints even while the host is inactive.
    m_tooltip.Reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, host, nullptr,
                                    GetModuleHandleW(nullptr), nullptr));
    // If creation fails, every method returns early and no hint is shown.
    if (!m_tooltip) return;
    SendMessageW(m_tooltip.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(m_tooltip.Get(), TTM_SETMAXTIPWIDTH, 0, kMaxHintWidth);
    TOOLINFOW tool = AreaTool(host);
    // The rectangle is still zero, so the area tool covers nothing until SetArea sets it.
    tool.lpszText = m_text.data();
    SendMessageW(m_tooltip.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void HintTool::SetArea(const Rect& area, const std::string& text) {
    if (!m_tooltip) return;
    // Hides a hint that is showing, so the old text does not linger over the new area.
    SendMessageW(m_tooltip.Get(), TTM_POP, 0, 0);
    TOOLINFOW tool = AreaTool(m_host);
    tool.rect = {area.left, area.top, area.Right(), area.Bottom()};
    SendMessageW(m_tooltip.Get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    // Stored in the member so the pointer handed to the tooltip stays valid until the next call.
    m_text = win::Widen(text);
    tool.lpszText = m_text.data();
    SendMessageW(m_tooltip.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void HintTool::SetWindowHint(HWND child, const std::string& text) {
    if (!m_tooltip || !child) return;
    TOOLINFOW tool = WindowTool(m_host, child);
    // Removing first makes a second call for the same child replace its hint rather than add
    // another tool.
    SendMessageW(m_tooltip.Get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (text.empty()) return;
    std::wstring wide = win::Widen(text);
    tool.lpszText = wide.data();  // the tooltip copies the text
    SendMessageW(m_tooltip.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::string HintTool::Text() const {
    if (!m_tooltip) return {};
    // Text longer than 1023 characters comes back cut short.
    wchar_t buffer[1024] = {};
    TOOLINFOW tool = AreaTool(m_host);
    tool.lpszText = buffer;
    SendMessageW(m_tooltip.Get(), TTM_GETTEXTW, sizeof(buffer) / sizeof(buffer[0]),
                 reinterpret_cast<LPARAM>(&tool));
    return win::Narrow(buffer);
}

}  // namespace platform::ui
