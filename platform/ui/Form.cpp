/*
 * A top-level borderless popup window built on Host. It handles caption and placement,
 * stay-on-top, layered transparency, showing and hiding with their handlers, and a modal message
 * loop. Form-level messages become handler calls before everything else is passed to Host: close,
 * activation, keys, hot keys, copied data, session end and dropped files. ShowModal shares
 * m_modal, m_modalDone and m_modalResult with Close and EndModal; the loop runs until one of them
 * sets m_modalDone or the form is hidden. SetTransparentColor and SetAlphaBlend each store their
 * value and then rebuild the layered attributes from both fields.
 */
#include "platform/ui/Form.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/ui/Application.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {

const wchar_t* FormClass(WNDPROC procedure) {
    // The function-local static registers the class once per process. Every form shares the
    // procedure passed on that first call.
    static const wchar_t* const name = RegisterWindowClass(kFormClassName, procedure);
    return name;
}

// Only the keyboard modifiers are filled; the mouse-button fields stay false. A negative
// GetKeyState means the key was down when the message being processed was posted.
ShiftState KeyboardShift() {
    ShiftState shift;
    shift.shift = GetKeyState(VK_SHIFT) < 0;
    shift.ctrl = GetKeyState(VK_CONTROL) < 0;
    shift.alt = GetKeyState(VK_MENU) < 0;
    return shift;
}

// Records the windows ShowModal disabled, so that exactly those are enabled again. Windows that
// were already disabled or hidden are left as they were.
struct DisabledWindows {
    HWND except;
    std::vector<HWND> windows;
};

BOOL CALLBACK DisableOne(HWND window, LPARAM data) {
    auto* disabled = reinterpret_cast<DisabledWindows*>(data);
    if (window != disabled->except && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        disabled->windows.push_back(window);
    }
    // Returning TRUE keeps the enumeration going over every top-level window of the thread.
    return TRUE;
}

}  // namespace

Form::Form(std::string name, Size clientSize, const FormOptions& options)
    : m_name(std::move(name)) {
    // Without the tool-window option, WS_EX_APPWINDOW forces a task-bar button.
    const DWORD exStyle = (options.toolWindow ? WS_EX_TOOLWINDOW : WS_EX_APPWINDOW) |
                          (options.stayOnTop ? WS_EX_TOPMOST : 0);
    Initialize();
    // There is no WS_VISIBLE, so the window starts hidden. WS_POPUP has no border, so the given
    // client size is also the window size.
    CreateHandle(FormClass(&Host::WindowProc), WS_POPUP | WS_CLIPCHILDREN, exStyle, nullptr,
                 {0, 0, clientSize.width, clientSize.height}, {});
}

Form::~Form() {
    // Releases the window and its controls while the Form part still exists.
    DestroyHandle();
}

std::string Form::Caption() const {
    const int length = GetWindowTextLengthW(Handle());
    // One extra character for the terminator GetWindowTextW writes; the string is then trimmed
    // back. An empty caption gives an empty string.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(Handle(), text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return win::Narrow(text);
}

void Form::SetCaption(std::string_view caption) {
    SetWindowTextW(Handle(), win::Widen(caption).c_str());
}

Rect Form::Bounds() const {
    RECT r{};
    GetWindowRect(Handle(), &r);
    // The window rectangle is in screen coordinates and is converted to left, top, width and
    // height.
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Form::SetBounds(const Rect& bounds) {
    SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetPosition(Point position) {
    SetWindowPos(Handle(), nullptr, position.x, position.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetClientSize(Size size) {
    // This sets the outer window size. It equals the client size only while the form has no frame,
    // which GiveSizingFrame adds.
    SetWindowPos(Handle(), nullptr, 0, 0, size.width, size.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Form::StayOnTop() const {
    return (GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void Form::SetStayOnTop(bool stayOnTop) {
    // Only a change restacks: under Wine, asking a window that is already
    // topmost to be topmost again drops it under the other windows.
    const bool topmost = (GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    if (topmost == stayOnTop) return;
    SetWindowPos(Handle(), stayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::SetTransparentColor(std::optional<TColor> key) {
    m_transparentColor = key;
    ApplyLayering();
}

void Form::SetAlphaBlend(uint8_t alpha) {
    m_alpha = alpha;
    ApplyLayering();
}

// The window is layered only while a colour key or an alpha below 255 is set. With neither, the
// layered style is removed so the window draws normally. For example, alpha 200 without a key
// gives flags LWA_ALPHA and a key colour of 0, which is ignored.
void Form::ApplyLayering() {
    HWND window = Handle();
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    DWORD flags = 0;
    if (m_transparentColor) flags |= LWA_COLORKEY;
    if (m_alpha != 255) flags |= LWA_ALPHA;
    if (flags == 0) {
        if (exStyle & WS_EX_LAYERED)
            SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
        return;
    }
    // The window must carry the layered style before SetLayeredWindowAttributes takes effect.
    if (!(exStyle & WS_EX_LAYERED)) SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    // A colour key alone still states alpha 255, so reading the attributes
    // back always gives the alpha the form has.
    SetLayeredWindowAttributes(window, m_transparentColor ? ColorToRGB(*m_transparentColor) : 0,
                               m_alpha, flags | LWA_ALPHA);
    // Repaints so that the new key or alpha applies to what is shown.
    Invalidate();
}

Point CentredPosition(const Form* owner, Size size) {
    // For example, owner bounds (100, 100, 400, 300) and size 200 × 100 give (200, 200).
    if (owner) return CentreIn(owner->Bounds(), size);
    const Size screen = ScreenSize();
    return CentreIn({0, 0, screen.width, screen.height}, size);
}

void Form::CentreOn(const Form* owner) {
    SetPosition(CentredPosition(owner, Bounds().GetSize()));
}

void Form::Show() {
    // Calling Show on a form that is already visible does not run OnShow again.
    if (!Visible() && OnShow) OnShow();
    // Shown without activation first, then activated: Wine hands a window
    // shown with activation to the X window manager, which frames, places
    // and stacks it as it likes; a borderless form must stay its own.
    SetWindowPos(Handle(), StayOnTop() ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Activate();
    // Paints at once, so the form does not appear blank until its first WM_PAINT.
    Update();
}

void Form::ShowNoActivate() {
    if (!Visible() && OnShow) OnShow();
    SetWindowPos(Handle(), StayOnTop() ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Update();
}

void Form::Hide() {
    // OnHide runs after the window is hidden, and only if it was visible.
    if (!Visible()) return;
    ShowWindow(Handle(), SW_HIDE);
    if (OnHide) OnHide();
}

bool Form::Visible() const {
    return IsWindowVisible(Handle()) != FALSE;
}

void Form::Close() {
    // Hiding is the default; a handler sets None to cancel, and then nothing changes and a modal
    // loop goes on.
    CloseAction action = CloseAction::Hide;
    if (OnClose) OnClose(action);
    if (action == CloseAction::None) return;
    // The result stays as EndModal left it, or 0.
    if (m_modal) m_modalDone = true;
    Hide();
}

void Form::Activate() {
    // Three steps: foreground window, active window, then keyboard focus.
    SetForegroundWindow(Handle());
    SetActiveWindow(Handle());
    SetFocus(Handle());
}

bool Form::Active() const {
    return GetActiveWindow() == Handle();
}

int Form::ShowModal() {
    // A nested ShowModal on the same form returns 0 at once, without showing anything.
    if (m_modal) return 0;
    m_modal = true;
    m_modalDone = false;
    m_modalResult = 0;
    // As the class library does: every other enabled window of this thread
    // is disabled while the modal form shows.
    DisabledWindows disabled{Handle(), {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&disabled));
    Show();
    Activate();
    MSG message;
    // Any other way of hiding the form also ends the loop.
    while (!m_modalDone && Visible()) {
        const BOOL result = GetMessageW(&message, nullptr, 0, 0);
        if (result == 0) {
            // GetMessageW removed the WM_QUIT it returned 0 for; posting it again, with the exit
            // code from wParam, keeps it for the outer loop.
            PostQuitMessage(static_cast<int>(message.wParam));  // for the main loop
            break;
        }
        // -1 means GetMessageW failed; the loop stops instead of spinning.
        if (result == -1) break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    for (HWND window : disabled.windows) {
        // A disabled window may have been destroyed while the form was modal.
        if (IsWindow(window)) EnableWindow(window, TRUE);
    }
    // EndModal does not hide the form; this does.
    Hide();
    // Cleared only after the cleanup, so a ShowModal attempted during the loop returned 0.
    m_modal = false;
    return m_modalResult;
}

void Form::EndModal(int result) {
    m_modalResult = result;
    m_modalDone = true;
    // GetMessageW blocks, so without this message the loop would not see m_modalDone until the
    // next input arrived.
    PostMessageW(Handle(), WM_NULL, 0, 0);  // wakes the modal loop
}

void Form::SetAcceptsFiles(bool accepts) {
    DragAcceptFiles(Handle(), accepts ? TRUE : FALSE);
}

std::optional<LRESULT> Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // OnClose decides what happens. Returning 0 keeps DefWindowProc from destroying the
            // window.
            Close();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (OnDeactivate) OnDeactivate();
            } else if (OnActivate) {
                OnActivate();
            }
            // The break lets Host and DefWindowProc process activation as usual.
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (OnKeyDown) {
                KeyEvent event{static_cast<unsigned>(wParam), KeyboardShift(), false};
                OnKeyDown(event);
                // An unhandled key goes on to Host and the default processing.
                if (event.handled) return 0;
            }
            break;
        case WM_HOTKEY:
            // Without a handler the hot key goes on to Host.
            if (!OnHotKey) break;
            OnHotKey(static_cast<int>(wParam));
            return 0;
        case WM_COPYDATA: {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            // FALSE tells the sender the data was not taken.
            if (!OnCopyData || !data) return FALSE;
            CopyData copy;
            copy.tag = data->dwData;
            // A null or zero-length block leaves `bytes` empty.
            if (data->lpData && data->cbData > 0)
                copy.bytes = {static_cast<const char*>(data->lpData), data->cbData};
            return OnCopyData(copy) ? TRUE : FALSE;
        }
        case WM_QUERYENDSESSION:
            // TRUE lets the session end.
            return !OnQueryEndSession || OnQueryEndSession() ? TRUE : FALSE;
        case WM_ENDSESSION:
            if (OnEndSession) OnEndSession(wParam != FALSE);
            return 0;
        case WM_DROPFILES: {
            const auto drop = reinterpret_cast<HDROP>(wParam);
            DroppedFiles files;
            POINT point{};
            DragQueryPoint(drop, &point);
            files.point = {point.x, point.y};
            // The index 0xFFFFFFFF asks for the number of files. For each file, a call with no
            // buffer gives its length without the terminator; the buffer gets one more character,
            // and the string is cut to what was copied.
            const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                const UINT length = DragQueryFileW(drop, i, nullptr, 0);
                std::wstring path(length + 1, L'\0');
                path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
                files.paths.push_back(platform::win::Narrow(path));
            }
            // The drop is freed before the handler runs, and the paths were copied first, so it is
            // freed even if the handler throws.
            DragFinish(drop);
            if (OnDropFiles) OnDropFiles(files);
            return 0;
        }
        default:
            break;
    }
    return Host::HandleMessage(message, wParam, lParam);
}

}  // namespace platform::ui
