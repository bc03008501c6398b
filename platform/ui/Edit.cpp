/*
 * Wraps the Windows EDIT control with a byte-counted length limit. Each change the control reports
 * (EN_CHANGE) is trimmed back to MaxLength by removing what was just inserted before the caret,
 * and then OnChange runs; text set by the program is cut from its end instead. m_cutting keeps the
 * trim's own SetWindowTextW from starting that path again. Keys go to OnKeyDown first, and a
 * handled key also drops the WM_CHAR that follows it; colours are answered on the reflected
 * WM_CTLCOLOR messages once SetColors has been called.
 */
#include "platform/ui/Edit.h"

#include <algorithm>

#include "platform/ui/Host.h"
#include "platform/ui/MouseInput.h"
#include "platform/win/WideText.h"

namespace platform::ui {

Edit::Edit(Host& host, Control* parent, std::string name)
    : Edit(host, parent, std::move(name), ES_AUTOHSCROLL) {}

Edit::Edit(Host& host, Control* parent, std::string name, DWORD style)
    : NativeControl(host, parent, std::move(name)) {
    CreateHandle(L"EDIT", style | WS_TABSTOP, WS_EX_CLIENTEDGE);
}

void Edit::SetFont(const Font& font) {
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(HostWindow().Fonts().Get(font)),
                 TRUE);
}

void Edit::SetColors(TColor background, TColor text) {
    // The first call always takes effect; repeating the same colours skips the repaint.
    if (m_ownColors && background == m_background && text == m_text) return;
    m_ownColors = true;
    m_background = background;
    m_text = text;
    // TRUE erases the background, so the new colour fills the whole box.
    InvalidateRect(Handle(), nullptr, TRUE);
}

size_t Edit::CountedLength(std::wstring_view text) {
    size_t length = 0;
    // "ab漢" counts 1 + 1 + 2 = 4; each half of a surrogate pair counts 2, so a pair counts 4.
    for (const wchar_t c : text) length += c < 0x80 ? 1 : 2;
    return length;
}

std::wstring Edit::WideText() const {
    // One extra slot for the terminator; the resize keeps only the count GetWindowTextW returns.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    return text;
}

namespace {

bool IsLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Characters that are kept or cut only together: a surrogate pair, a line
// break of a memo.
bool Pair(wchar_t first, wchar_t second) {
    // A low surrogate as the second character, or CR followed by LF, makes one unit of two.
    return IsLowSurrogate(second) || (first == L'\r' && second == L'\n');
}

// The longest start of `text` within `limit` (0: no limit), never ending
// inside a pair.
std::wstring CutToLimit(std::wstring text, size_t limit) {
    if (limit == 0) return text;
    size_t length = 0;
    size_t end = 0;
    while (end < text.size()) {
        // With a limit of 3, "a漢b" keeps 'a' (1) and '漢' (3 in all); 'b' would make 4, so the
        // result is "a漢".
        const size_t step = end + 1 < text.size() && Pair(text[end], text[end + 1]) ? 2 : 1;
        const size_t counted = Edit::CountedLength(std::wstring_view(text).substr(end, step));
        // The loop stops at the first unit that does not fit, so a pair is never split and nothing
        // after it is kept.
        if (length + counted > limit) break;
        length += counted;
        end += step;
    }
    text.resize(end);
    return text;
}

}  // namespace

void Edit::SetWideText(const std::wstring& text) {
    // EN_CHANGE follows and runs OnChange.
    SetWindowTextW(Handle(), CutToLimit(text, m_maxLength).c_str());
}

std::string Edit::Text() const {
    return win::Narrow(WideText());
}

void Edit::SetText(std::string_view text) {
    SetWideText(win::Widen(text));
}

void Edit::SetMaxLength(size_t bytes) {
    m_maxLength = bytes;
    // The current text goes back through SetWideText to be cut to the new limit; the EN_CHANGE
    // that follows runs OnChange.
    if (m_maxLength > 0 && CountedLength(WideText()) > m_maxLength) SetWideText(WideText());
}

void Edit::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    SendMessageW(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void Edit::Type(std::string_view text) {
    // A read-only box ignores typing, as the control itself would.
    if (m_readOnly) return;
    const std::wstring wide = win::Widen(text);
    // TRUE makes the replacement undoable; the EN_CHANGE that follows trims the text and runs
    // OnChange.
    SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

void Edit::KeepWithinLimit() {
    std::wstring text = WideText();
    const size_t total = CountedLength(text);
    // With no limit, or a text within it, nothing is touched.
    if (m_maxLength == 0 || total <= m_maxLength) return;
    DWORD caret = 0;
    // Only the end pointer is passed, so this reads the selection end, which is the caret after
    // typing or pasting.
    SendMessageW(Handle(), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    const size_t end = std::min<size_t>(caret, text.size());
    size_t begin = end;
    size_t removed = 0;
    // Whole units are removed backwards from the caret until the text fits or its start is
    // reached: limit 4, "ab漢c" (5) with the caret after 'c' removes 'c' and leaves "ab漢".
    while (begin > 0 && total - removed > m_maxLength) {
        const size_t step = begin >= 2 && Pair(text[begin - 2], text[begin - 1]) ? 2 : 1;
        removed += CountedLength(std::wstring_view(text).substr(begin - step, step));
        begin -= step;
    }
    text.erase(begin, end - begin);
    // What still does not fit lay after the caret.
    text = CutToLimit(std::move(text), m_maxLength);
    // While m_cutting is set, the EN_CHANGE caused by this SetWindowTextW returns at once, so the
    // trim does not run again and OnChange runs only once.
    m_cutting = true;
    SetWindowTextW(Handle(), text.c_str());
    m_cutting = false;
    // The caret goes where the removed text began, clamped in case CutToLimit shortened the text
    // further.
    begin = std::min(begin, text.size());
    SendMessageW(Handle(), EM_SETSEL, begin, begin);
}

std::optional<LRESULT> Edit::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // OnClick runs without consuming the message, so the box still takes the focus and places its
    // caret.
    if (message == WM_LBUTTONDOWN && OnClick) OnClick();
    if (message == WM_KEYDOWN && OnKeyDown) {
        KeyEvent event{static_cast<unsigned>(wParam), {}, false};
        // GetKeyState is negative while a key is down.
        event.shift.shift = GetKeyState(VK_SHIFT) < 0;
        event.shift.ctrl = GetKeyState(VK_CONTROL) < 0;
        event.shift.alt = GetKeyState(VK_MENU) < 0;
        OnKeyDown(event);
        // The flag is kept so that the WM_CHAR this key produces is dropped.
        m_swallowChar = event.handled;
        if (event.handled) return 0;
    }
    if (message == WM_CHAR && m_swallowChar) {
        // The first WM_CHAR after a handled key clears the flag.
        m_swallowChar = false;
        return 0;
    }
    if (message == WM_CONTEXTMENU && OnContextMenu) {
        OnContextMenu(detail::ContextMenuPoint(Handle(), lParam));
        // Returning 0 keeps the box's own context menu from showing.
        return 0;
    }
    return std::nullopt;
}

std::optional<LRESULT> Edit::HandleReflected(UINT message, WPARAM wParam, LPARAM) {
    if ((message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) && m_ownColors) {
        // A read-only box asks with WM_CTLCOLORSTATIC. The DC brush needs no
        // object of its own for each box.
        const HDC dc = reinterpret_cast<HDC>(wParam);
        const COLORREF back = ColorToRGB(m_background);
        SetTextColor(dc, ColorToRGB(m_text));
        SetBkColor(dc, back);
        SetDCBrushColor(dc, back);
        // The DC_BRUSH stock object paints in the colour SetDCBrushColor just set, and is returned
        // as the background brush.
        return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    }
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        // The change made by KeepWithinLimit is not reported; the outer EN_CHANGE goes on to run
        // OnChange.
        if (m_cutting) return 0;
        KeepWithinLimit();
        if (OnChange) OnChange();
        return 0;
    }
    return std::nullopt;
}

}  // namespace platform::ui
