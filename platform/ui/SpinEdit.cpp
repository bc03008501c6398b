/*
 * Keeps an integer in an edit box with an up-down strip inside its right edge; the strip never
 * moves its own position but reports each click as a step. Program changes go through SetValue,
 * which clamps, rewrites the text and runs OnChange only when the number differs. Typed text goes
 * the other way, through HandleReflected, and counts only when it parses whole and lies in range.
 * m_showing marks the program's own text writes so their change notices are not read back as
 * typing.
 */
#include "platform/ui/SpinEdit.h"

#include <commctrl.h>

#include <algorithm>
#include <charconv>

#include "platform/ui/Host.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {
// Width in pixels of the arrow strip, also used as the edit's right margin so typed digits stay
// clear of it.
constexpr int kArrowsWidth = 13;
}  // namespace

SpinEdit::SpinEdit(Host& host, Control* parent, std::string name)
    : NativeControl(host, parent, std::move(name)) {
    CreateHandle(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, L"0");
    // The arrows keep position 1 of 0..2: every click asks for a step, which
    // the edit makes (UDN_DELTAPOS) and the arrows never take.
    m_arrows = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, Handle(),
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(m_arrows, UDM_SETRANGE32, 0, 2);
    SendMessageW(m_arrows, UDM_SETPOS32, 0, 1);
    PlaceArrows();
}

void SpinEdit::SetFont(const Font& font) {
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(HostWindow().Fonts().Get(font)),
                 TRUE);
    PlaceArrows();
}

int SpinEdit::Clamped(int value) const {
    // The upper bound never drops below the lower: with min 10 and max 5 every value becomes 10.
    return std::clamp(value, m_min, std::max(m_min, m_max));
}

// The text is rewritten even when the value stays: SetValue(150) in 0..100 at 100 shows 100 again
// without running OnChange.
void SpinEdit::SetValue(int value) {
    value = Clamped(value);
    const bool changed = value != m_value;
    m_value = value;
    ShowValue();
    if (changed && OnChange) OnChange();
}

void SpinEdit::SetRange(int minValue, int maxValue) {
    m_min = minValue;
    m_max = maxValue;
    // Re-clamps the current value into the new range: 50 under SetRange(0, 20) becomes 20 and runs
    // OnChange.
    SetValue(m_value);
}

void SpinEdit::Step(int delta) {
    SetValue(m_value + delta * m_increment);
}

void SpinEdit::ShowValue() {
    // Set around the write so the EN_CHANGE the edit raises for it is skipped by HandleReflected.
    m_showing = true;
    SetWindowTextW(Handle(), std::to_wstring(m_value).c_str());
    m_showing = false;
}

void SpinEdit::PlaceArrows() {
    RECT client{};
    GetClientRect(Handle(), &client);
    SetWindowPos(m_arrows, nullptr, client.right - kArrowsWidth, 0, kArrowsWidth, client.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(Handle(), EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, kArrowsWidth));
}

std::optional<LRESULT> SpinEdit::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->hwndFrom == m_arrows && header->code == UDN_DELTAPOS) {
                const auto* delta = reinterpret_cast<const NMUPDOWN*>(lParam);
                Step(delta->iDelta > 0 ? 1 : -1);
                return TRUE;  // the arrows keep their position
            }
            break;
        }
        case WM_SIZE:
            PlaceArrows();
            break;
        case WM_KEYDOWN:
            if (wParam == VK_UP || wParam == VK_DOWN) {
                Step(wParam == VK_UP ? 1 : -1);
                // Returned here so the edit does not also act on the key.
                return 0;
            }
            break;
        case WM_CHAR:
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
            if (!m_editorEnabled) return 0;
            // Characters below a space, such as Backspace, pass; of printable ones only digits and
            // a minus do. Pasted text is not filtered here and must still parse in
            // HandleReflected.
            if (message == WM_CHAR && wParam >= L' ' && (wParam < L'0' || wParam > L'9') &&
                wParam != L'-') {
                return 0;
            }
            break;
        case WM_KILLFOCUS:
            ShowValue();  // a half-typed number shows the value again
            break;
        default:
            break;
    }
    return std::nullopt;
}

std::optional<LRESULT> SpinEdit::HandleReflected(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && !m_showing) {
        // A typed number counts once it lies in the range.
        std::wstring wide(static_cast<size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
        // The buffer holds one more unit for the terminating null; the resize keeps only the units
        // actually copied.
        wide.resize(static_cast<size_t>(
            GetWindowTextW(Handle(), wide.data(), static_cast<int>(wide.size()))));
        const std::string text = win::Narrow(wide);
        int typed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), typed);
        // The whole text must be the number: "-" or an empty box fails to parse and "12a" leaves
        // characters after the end, so the value stays until a valid number is typed.
        if (error == std::errc() && end == text.data() + text.size() && typed == Clamped(typed) &&
            typed != m_value) {
            m_value = typed;
            if (OnChange) OnChange();
        }
        return 0;
    }
    return std::nullopt;
}

}  // namespace platform::ui
