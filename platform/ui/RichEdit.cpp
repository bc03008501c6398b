/*
 * Wraps a system rich edit control in plain-text mode, with one font and one background colour for
 * all its text. Text crosses the boundary as UTF-8 converted to UTF-16: line breaks become the
 * editor's lone \r on the way in and are read back as \r\n. Keys, paste and the context menu are
 * intercepted in HandleOwnMessage. Change and link notifications return through HandleReflected to
 * OnChange and OnLink.
 */
#include "platform/ui/RichEdit.h"

#include <richedit.h>

#include <algorithm>
#include <climits>

#include "platform/ui/Host.h"
#include "platform/ui/MouseInput.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {

// The rich edit library stays loaded for the life of the program: its
// window class must outlive every editor.
const wchar_t* RichEditClass() {
    // The function-local static loads the library once, on first use. If loading fails, the class
    // is null.
    static const bool loaded = LoadLibraryW(L"Msftedit.dll") != nullptr;
    return loaded ? MSFTEDIT_CLASS : nullptr;
}

// Far more than any text the program stores; the default (32,767
// characters) would stop typing well within a note's limit.
constexpr LPARAM kCharacterLimit = 16 * 1024 * 1024;

// "\n" or "\r\n" to "\r", the editor's own line break.
std::wstring WithEditorBreaks(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A \r followed by \n is dropped and the \n becomes \r, while a lone \r stays: "a\r\nb\nc"
        // becomes "a\rb\rc".
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        out += text[i] == L'\n' ? L'\r' : text[i];
    }
    return out;
}

LONG Twips(int points) {
    return static_cast<LONG>(points) * 20;
}

}  // namespace

RichEdit::RichEdit(Host& host, Control* parent, std::string name)
    : NativeControl(host, parent, std::move(name)), m_font(host.DefaultFont()) {
    CreateHandle(
        RichEditClass(),
        ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_NOHIDESEL | WS_VSCROLL | WS_TABSTOP, 0);
    // Plain-text mode is refused by a fresh control until its undo buffer
    // has been emptied (Wine).
    SendMessageW(Handle(), EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageW(Handle(), EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
    SendMessageW(Handle(), EM_EXLIMITTEXT, 0, kCharacterLimit);
    // Without this mask the editor sends neither EN_CHANGE nor EN_LINK, so OnChange and OnLink
    // would never run.
    SendMessageW(Handle(), EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_LINK);
    m_color = host.Color();
    SetColor(m_color);
    // The format is applied last so that the default character format holds the host font from the
    // start.
    ApplyCharFormat();
}

void RichEdit::ApplyCharFormat() {
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_COLOR | CFM_BOLD | CFM_ITALIC |
                    CFM_UNDERLINE | CFM_STRIKEOUT;
    const std::wstring face = win::Widen(m_font.name);
    // The face is copied with its terminator, but at most LF_FACESIZE - 1 characters. The zeroed
    // format leaves the last slot 0, so a long name is cut at 31 characters and is still
    // terminated.
    std::copy_n(face.c_str(), std::min<size_t>(face.size() + 1, LF_FACESIZE - 1),
                format.szFaceName);
    format.yHeight = Twips(m_font.size);
    format.bCharSet = static_cast<BYTE>(m_font.charset);
    format.crTextColor = ColorToRGB(m_font.color);
    format.dwEffects = (m_font.style & fsBold ? CFE_BOLD : 0) |
                       (m_font.style & fsItalic ? CFE_ITALIC : 0) |
                       (m_font.style & fsUnderline ? CFE_UNDERLINE : 0) |
                       (m_font.style & fsStrikeOut ? CFE_STRIKEOUT : 0);
    // The HFONT is taken from the host's font cache, not made here.
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(HostWindow().Fonts().Get(m_font)),
                 FALSE);
    // SCF_ALL reformats the text already present; SCF_DEFAULT sets the format for text entered
    // into an empty document.
    SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

void RichEdit::SetFont(const Font& font) {
    m_font = font;
    ApplyCharFormat();
}

void RichEdit::SetFontColor(TColor color) {
    m_font.color = color;
    ApplyCharFormat();
}

void RichEdit::SetColor(TColor color) {
    m_color = color;
    SendMessageW(Handle(), EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(color)));
}

size_t RichEdit::TextLength() const {
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const LRESULT count =
        SendMessageW(Handle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    return count > 0 ? static_cast<size_t>(count) : 0;
}

std::string RichEdit::Text() const {
    // Read with GT_USECRLF: every paragraph break as "\r\n"; word wrap adds
    // no break to the text itself.
    const size_t characters = TextLength();
    // Each character may grow to two when its break becomes \r\n, plus one slot for the
    // terminator: 100 characters get 202 slots. cb is in bytes, so the slot count is multiplied by
    // sizeof(wchar_t).
    std::wstring text(characters * 2 + 2, L'\0');
    GETTEXTEX request{};
    request.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    request.flags = GT_USECRLF;
    request.codepage = 1200;
    const LRESULT copied = SendMessageW(Handle(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request),
                                        reinterpret_cast<LPARAM>(text.data()));
    // The result is the count copied without the terminator, so resize cuts off the spare slots.
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return win::Narrow(text);
}

void RichEdit::SetText(std::string_view text) {
    // EN_CHANGE follows and runs OnChange.
    const std::wstring wide = WithEditorBreaks(win::Widen(text));
    SetWindowTextW(Handle(), wide.c_str());
    ApplyCharFormat();
    // Emptying the undo buffer makes the program's replacement of the text impossible to undo and
    // drops the edits made before it.
    SendMessageW(Handle(), EM_EMPTYUNDOBUFFER, 0, 0);
}

void RichEdit::SetWordWrap(bool wordWrap) {
    m_wordWrap = wordWrap;
    // A line width of 0 wraps at the window's edge; 1 never wraps.
    SendMessageW(Handle(), EM_SETTARGETDEVICE, 0, wordWrap ? 0 : 1);
}

void RichEdit::SetDetectLinks(bool detect) {
    m_detectLinks = detect;
    SendMessageW(Handle(), EM_AUTOURLDETECT, detect ? TRUE : FALSE, 0);
}

void RichEdit::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    SendMessageW(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void RichEdit::Type(std::string_view text) {
    if (m_readOnly) return;
    const std::wstring wide = WithEditorBreaks(win::Widen(text));
    // wParam TRUE makes the replacement undoable, as typing is. A read-only editor takes nothing.
    SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

void RichEdit::SelectAll() {
    Select(0, static_cast<size_t>(-1));
}

void RichEdit::Select(size_t start, size_t end) {
    CHARRANGE range{
        static_cast<LONG>(std::min<size_t>(start, LONG_MAX)),
        end == static_cast<size_t>(-1) ? -1 : static_cast<LONG>(std::min<size_t>(end, LONG_MAX))};
    SendMessageW(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

std::wstring RichEdit::TextRange(long first, long last) const {
    if (last <= first) return {};
    std::wstring text(static_cast<size_t>(last - first) + 1, L'\0');
    TEXTRANGEW range{{first, last}, text.data()};
    const LRESULT copied =
        SendMessageW(Handle(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

std::string RichEdit::SelectedText() const {
    CHARRANGE range{};
    SendMessageW(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return win::Narrow(TextRange(range.cpMin, range.cpMax));
}

bool RichEdit::HasSelection() const {
    CHARRANGE range{};
    SendMessageW(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range.cpMax > range.cpMin;
}

void RichEdit::Cut() {
    if (!m_readOnly) SendMessageW(Handle(), WM_CUT, 0, 0);
}

void RichEdit::Copy() {
    SendMessageW(Handle(), WM_COPY, 0, 0);
}

void RichEdit::Paste() {
    // The clipboard's text replaces the selection, as typing would. Wine's
    // editor in plain-text mode replaces the whole text on its own paste,
    // so the control never pastes by itself (see HandleOwnMessage).
    if (m_readOnly || !IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(Handle()))
        return;
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The text is copied out while the memory is locked, so the clipboard can be closed
            // before the editor changes.
            text = locked;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    // Pasted breaks are converted like typed ones, and TRUE keeps the paste undoable.
    const std::wstring wide = WithEditorBreaks(text);
    SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

void RichEdit::Undo() {
    SendMessageW(Handle(), EM_UNDO, 0, 0);
}

bool RichEdit::CanUndo() const {
    return SendMessageW(Handle(), EM_CANUNDO, 0, 0) != 0;
}

bool RichEdit::CanPaste() const {
    // Mirrors the checks in Paste except opening the clipboard, which can still fail there.
    return !m_readOnly && IsClipboardFormatAvailable(CF_UNICODETEXT);
}

void RichEdit::Focus() {
    SetFocus(Handle());
}

bool RichEdit::Focused() const {
    return GetFocus() == Handle();
}

std::optional<LRESULT> RichEdit::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // The owner's OnKeyDown sees the key first, with the modifier state read at this
            // moment. Setting handled keeps the key from the editor.
            KeyEvent event{static_cast<unsigned>(wParam), {}, false};
            event.shift.shift = GetKeyState(VK_SHIFT) < 0;
            event.shift.ctrl = GetKeyState(VK_CONTROL) < 0;
            event.shift.alt = GetKeyState(VK_MENU) < 0;
            if (OnKeyDown) OnKeyDown(event);
            // Ctrl+V and Shift+Insert go through Paste rather than the editor's own paste, unless
            // OnKeyDown took the key.
            if (!event.handled && message == WM_KEYDOWN &&
                ((event.shift.ctrl && wParam == 'V') ||
                 (event.shift.shift && wParam == VK_INSERT))) {
                Paste();
                event.handled = true;
            }
            // A handled key's WM_CHAR, such as the control character Ctrl+V produces, must not
            // reach the editor either. The flag drops the next character message and is reset
            // there.
            m_swallowChar = event.handled;
            if (event.handled) return 0;
            break;
        }
        case WM_PASTE:
            // A WM_PASTE from any sender takes the same path.
            Paste();
            return 0;
        case WM_CHAR:
        case WM_SYSCHAR:
            if (m_swallowChar) {
                m_swallowChar = false;
                return 0;
            }
            break;
        case WM_CONTEXTMENU:
            if (OnContextMenu) {
                OnContextMenu(detail::ContextMenuPoint(Handle(), lParam));
                return 0;
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

std::optional<LRESULT> RichEdit::HandleReflected(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        if (OnChange) OnChange();
        return 0;
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == EN_LINK) {
            const auto* link = reinterpret_cast<const ENLINK*>(lParam);
            // Only the left button's release opens a link. Returning nonzero keeps the editor from
            // handling that mouse message itself, while 0 for the other mouse messages over the
            // link lets it handle them.
            if (link->msg == WM_LBUTTONUP && OnLink) {
                const std::string address =
                    win::Narrow(TextRange(link->chrg.cpMin, link->chrg.cpMax));
                if (!address.empty()) OnLink(address);
                return 1;
            }
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace platform::ui
