/*
 * Wraps the Windows drop-down-list combo box, turning each operation into a CB_ message on its
 * handle and converting UTF-8 to and from wide text. A user's pick reaches HandleReflected as a
 * reflected CBN_SELCHANGE and runs OnChange; CB_SETCURSEL sends no such notification, so
 * SetItemIndex runs nothing and Pick calls OnChange itself.
 */
#include "platform/ui/ComboBox.h"

#include <commctrl.h>

#include "platform/ui/Host.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {
// Items the list shows before it scrolls.
constexpr int kVisibleItems = 12;
}  // namespace

ComboBox::ComboBox(Host& host, Control* parent, std::string name)
    : NativeControl(host, parent, std::move(name)) {
    CreateHandle(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0);
    // CB_SETMINVISIBLE sets how many items the open list shows before it needs its scroll bar.
    SendMessageW(Handle(), CB_SETMINVISIBLE, kVisibleItems, 0);
}

void ComboBox::SetFont(const Font& font) {
    // TRUE in lParam makes the control redraw with the new font at once.
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(HostWindow().Fonts().Get(font)),
                 TRUE);
}

void ComboBox::Clear() {
    SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
}

void ComboBox::AddItem(std::string_view text) {
    const std::wstring wide = win::Widen(text);
    SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

int ComboBox::Count() const {
    const LRESULT count = SendMessageW(Handle(), CB_GETCOUNT, 0, 0);
    // CB_ERR is counted as an empty list, so callers never see a negative count.
    return count == CB_ERR ? 0 : static_cast<int>(count);
}

std::string ComboBox::Item(int index) const {
    // Checking the range first keeps CB_GETLBTEXT away from items that do not exist; any index
    // outside the list gives an empty string.
    if (index < 0 || index >= Count()) return {};
    const LRESULT length = SendMessageW(Handle(), CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) return {};
    // One extra slot holds the terminating null CB_GETLBTEXT writes; the resize below drops it.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return win::Narrow(text);
}

int ComboBox::ItemIndex() const {
    const LRESULT index = SendMessageW(Handle(), CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

void ComboBox::SetItemIndex(int index) {
    // An index outside the list becomes -1, which clears the selection: with 3 items, 5 and -2
    // both select nothing.
    SendMessageW(Handle(), CB_SETCURSEL, index >= 0 && index < Count() ? index : -1, 0);
}

void ComboBox::Pick(int index) {
    SetItemIndex(index);
    if (OnChange) OnChange();
}

std::optional<LRESULT> ComboBox::HandleReflected(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
        if (OnChange) OnChange();
        // Returning 0 marks the notification handled; every other message gets nullopt and goes on
        // to default handling.
        return 0;
    }
    return std::nullopt;
}

}  // namespace platform::ui
