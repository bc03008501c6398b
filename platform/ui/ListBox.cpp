/*
 * Wraps a system LISTBOX child window: every call is a message to its handle, with UTF-8 texts
 * widened on the way in and narrowed on the way out. Index arguments are checked against Count, so
 * an index outside the list does nothing or yields an empty text.
 */
#include "platform/ui/ListBox.h"

#include "platform/ui/Host.h"
#include "platform/win/WideText.h"

namespace platform::ui {

ListBox::ListBox(Host& host, Control* parent, std::string name)
    : NativeControl(host, parent, std::move(name)) {
    CreateHandle(L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                 WS_EX_CLIENTEDGE);
}

void ListBox::SetFont(const Font& font) {
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(HostWindow().Fonts().Get(font)),
                 TRUE);
}

void ListBox::Clear() {
    SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
}

void ListBox::AddItem(std::string_view text) {
    const std::wstring wide = win::Widen(text);
    SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

void ListBox::DeleteItem(int index) {
    if (index < 0 || index >= Count()) return;
    SendMessageW(Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

int ListBox::Count() const {
    const LRESULT count = SendMessageW(Handle(), LB_GETCOUNT, 0, 0);
    // An error reads as an empty list.
    return count == LB_ERR ? 0 : static_cast<int>(count);
}

std::string ListBox::Item(int index) const {
    if (index < 0 || index >= Count()) return {};
    const LRESULT length = SendMessageW(Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return {};
    // One more character for the terminator LB_GETTEXT writes; the resize then drops it.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(Handle(), LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return win::Narrow(text);
}

int ListBox::ItemIndex() const {
    const LRESULT index = SendMessageW(Handle(), LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

void ListBox::SetItemIndex(int index) {
    // Any index outside the list becomes -1, which clears the selection.
    SendMessageW(Handle(), LB_SETCURSEL, index >= 0 && index < Count() ? index : -1, 0);
}

}  // namespace platform::ui
