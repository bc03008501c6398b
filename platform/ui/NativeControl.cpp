/*
 * Wraps a system child window as a Control: CreateHandle makes the window on the host, subclasses
 * it with this object as the data, and syncs font, enabled state and hint. SubclassProc routes
 * each message first to HandleInput, which turns mouse and cursor messages into the control's
 * events, then to HandleOwnMessage, and finally to the default procedure. The shared m_alive flag
 * lets code detect that a handler destroyed the control before touching it again, and the
 * placement, enabled and hint hooks keep the window in step with the Control's state.
 */
#include "platform/ui/NativeControl.h"

#include <commctrl.h>

#include <exception>

#include "platform/ui/Application.h"
#include "platform/ui/HintTool.h"
#include "platform/ui/Host.h"
#include "platform/ui/MouseInput.h"

namespace platform::ui {

namespace {
constexpr UINT_PTR kSubclassId = 1;

// Asks a child window for its control: only our subclass procedure answers
// it (GetWindowSubclass is not exported by name from every comctl32).
UINT QueryControlMessage() {
    // Registered once, on first use; every control's subclass procedure answers the same message.
    static const UINT message = RegisterWindowMessageW(L"OrvanaNativeControl");
    return message;
}
}  // namespace

NativeControl::NativeControl(Host& host, Control* parent, std::string name)
    : Control(host, parent, std::move(name)) {}

NativeControl::~NativeControl() {
    *m_alive = false;
    if (m_window) RemoveWindowSubclass(m_window.Get(), SubclassProc, kSubclassId);
}

bool NativeControl::CreateHandle(const wchar_t* className, DWORD style, DWORD exStyle,
                                 std::wstring_view text) {
    Host& host = HostWindow();
    const Rect r = BoundsInHost();
    const std::wstring caption(text);
    // Each child window gets the next id from the host's counter.
    const int id = host.m_nextChildId++;
    HWND window = CreateWindowExW(
        exStyle, className, caption.c_str(),
        (style & ~WS_VISIBLE) | WS_CHILD | WS_CLIPSIBLINGS | (Showing() ? WS_VISIBLE : 0), r.left,
        r.top, r.width, r.height, host.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        GetModuleHandleW(nullptr), nullptr);
    if (!window) return false;
    m_window.Reset(window);
    SetWindowSubclass(window, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(host.Fonts().Get(host.DefaultFont())),
                 FALSE);
    if (!Enabled()) EnableWindow(window, FALSE);
    if (!Hint().empty()) HintChanged();
    return true;
}

NativeControl* NativeControl::FromHandle(HWND window) {
    if (!window) return nullptr;
    // Only a window carrying this subclass answers with its control pointer.
    return reinterpret_cast<NativeControl*>(SendMessageW(window, QueryControlMessage(), 0, 0));
}

LRESULT CALLBACK NativeControl::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
    auto* control = reinterpret_cast<NativeControl*>(data);
    if (message == QueryControlMessage()) return static_cast<LRESULT>(data);
    // On the window's last message the subclass is removed and m_window lets go of the handle that
    // is being destroyed, before the default procedure runs.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, SubclassProc, id);
        control->m_window.Release();
        return DefSubclassProc(window, message, wParam, lParam);
    }
    try {
        // The copy keeps the flag readable even if the handler destroys the control; after
        // HandleInput the control is not touched again once it is gone.
        const std::shared_ptr<bool> alive = control->m_alive;
        if (const auto result = control->HandleInput(message, wParam, lParam)) return *result;
        if (!*alive) return 0;
        if (const auto result = control->HandleOwnMessage(message, wParam, lParam)) return *result;
    } catch (const std::exception& e) {
        ReportEventError(e.what());
        return 0;
    } catch (...) {
        ReportEventError("unknown exception in a control's handler");
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

std::optional<LRESULT> NativeControl::HandleInput(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = m_window.Get();
    if (message == WM_MOUSEWHEEL && m_wheelScrollsHost) {
        return SendMessageW(GetParent(window), message, wParam, lParam);
    }
    if (message == WM_SETCURSOR) {
        // Only a non-default cursor over this window's own client area is set here; anything else
        // goes to the default handling, and TRUE ends further processing of the message.
        if (GetCursor() == Cursor::Default || reinterpret_cast<HWND>(wParam) != window ||
            LOWORD(lParam) != HTCLIENT) {
            return std::nullopt;
        }
        ::SetCursor(CursorHandle(GetCursor()));
        return TRUE;
    }
    const auto input = detail::DecodeMouseInput(message, wParam, lParam);
    if (!input) return std::nullopt;
    const MouseEvent event = detail::MakeMouseEvent(window, *input);
    switch (input->action) {
        case detail::MouseAction::Move:
            MouseMove(event);
            break;
        case detail::MouseAction::Down:
            MouseDown(event);
            break;
        case detail::MouseAction::Up:
            MouseUp(event);
            break;
        case detail::MouseAction::DoubleClick: {
            const std::shared_ptr<bool> alive = m_alive;
            // A double click first reports its press; the left button's double click then goes to
            // DblClick and returns 0, skipping the default handling, while other buttons fall
            // through.
            MouseDown(event);
            if (!*alive) return 0;
            if (input->button == MouseButton::Left && OnDblClick) {
                DblClick();
                return 0;
            }
            break;
        }
    }
    return std::nullopt;
}

void NativeControl::PlacementChanged() {
    if (!m_window) return;
    const Rect r = BoundsInHost();
    const bool showing = Showing();
    // Hidden with the keyboard, the window hands it to its host, as
    // ShowWindow would: typing must not go on into a window nobody sees.
    if (!showing && GetFocus() == m_window.Get()) SetFocus(HostWindow().Handle());
    SetWindowPos(m_window.Get(), nullptr, r.left, r.top, r.width, r.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (showing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void NativeControl::EnabledChanged() {
    if (m_window) EnableWindow(m_window.Get(), Enabled() ? TRUE : FALSE);
}

void NativeControl::HintChanged() {
    Host& host = HostWindow();
    if (m_window && host.m_hints) host.m_hints->SetWindowHint(m_window.Get(), Hint());
}

}  // namespace platform::ui
