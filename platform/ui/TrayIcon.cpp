#include "platform/ui/TrayIcon.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <exception>

#include "platform/ui/Application.h"
#include "platform/ui/Host.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {

// The shell tells every top-level window that the task bar was made anew
// (Explorer restarted); icons must then be added again.
UINT TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

UINT NextIconId() {
    static std::atomic<UINT> next{1};
    return next++;
}

static_assert(TrayIcon::kMaxTipLength + 1 == sizeof(NOTIFYICONDATAW::szTip) / sizeof(wchar_t));

bool IsHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

std::wstring WideTextCut(std::string_view text, size_t maxUnits) {
    std::wstring wide = win::Widen(text);
    if (wide.size() <= maxUnits) return wide;
    size_t length = maxUnits;
    // The first half of a pair whose second half does not fit goes too.
    if (length > 0 && IsHighSurrogate(wide[length - 1])) --length;
    wide.resize(length);
    return wide;
}

TrayIcon::TrayIcon(Host& host, std::string name)
    : Component(std::move(name)), m_host(host), m_id(NextIconId()) {
    // The icon's messages come to the host's window: a subclass of it takes
    // them before the host's own procedure.
    m_subclassed =
        SetWindowSubclass(m_host.Handle(), SubclassProc, reinterpret_cast<UINT_PTR>(this),
                          reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

TrayIcon::~TrayIcon() {
    if (m_visible) Remove();
    if (m_subclassed) {
        RemoveWindowSubclass(m_host.Handle(), SubclassProc, reinterpret_cast<UINT_PTR>(this));
    }
}

HWND TrayIcon::Window() const noexcept {
    return m_host.Handle();
}

UINT TrayIcon::CallbackMessage() {
    static const UINT message = RegisterWindowMessageW(L"OrvanaTrayIconCallback");
    return message;
}

bool TrayIcon::Notify(DWORD action, UINT flags) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = m_host.Handle();
    data.uID = m_id;
    data.uFlags = flags;
    data.uCallbackMessage = CallbackMessage();
    data.hIcon = m_icon;
    const size_t length = std::min(m_wideTip.size(), std::size(data.szTip) - 1);
    std::copy_n(m_wideTip.data(), length, data.szTip);
    data.szTip[length] = L'\0';
    return Shell_NotifyIconW(action, &data) != FALSE;
}

bool TrayIcon::Add() {
    return Notify(NIM_ADD, NIF_MESSAGE | NIF_ICON | NIF_TIP);
}

bool TrayIcon::Remove() {
    return Notify(NIM_DELETE, 0);
}

bool TrayIcon::Modify(UINT flags) {
    if (!m_visible) return true;  // taken up when the icon is added
    return Notify(NIM_MODIFY, flags);
}

bool TrayIcon::SetTip(std::string_view tip) {
    m_wideTip = WideTextCut(tip, kMaxTipLength);
    m_tip = win::Narrow(m_wideTip);
    return Modify(NIF_TIP);
}

bool TrayIcon::SetIcon(HICON icon) {
    m_icon = icon;
    const bool result = Modify(NIF_ICON);
    // The shell has its own copy now: an icon owned before may go.
    m_ownedIcon.Reset();
    return result;
}

bool TrayIcon::SetIcon(win::UniqueIcon icon) {
    m_icon = icon.Get();
    const bool result = Modify(NIF_ICON);
    m_ownedIcon = std::move(icon);
    return result;
}

bool TrayIcon::SetVisible(bool visible) {
    if (visible == m_visible) return true;
    // The state follows the request even when the shell refuses it: a
    // refused add is tried again when the task bar comes back.
    m_visible = visible;
    return visible ? Add() : Remove();
}

void TrayIcon::IconMessage(UINT mouseMessage) {
    switch (mouseMessage) {
        case WM_LBUTTONUP:
            if (m_afterDoubleClick) {
                m_afterDoubleClick = false;
            } else if (OnClick) {
                OnClick();
            }
            break;
        case WM_LBUTTONDBLCLK:
            m_afterDoubleClick = true;
            if (OnDblClick) OnDblClick();
            break;
        case WM_RBUTTONUP:
            if (OnRightClick) OnRightClick(CursorPosition());
            break;
        default:
            break;
    }
}

LRESULT CALLBACK TrayIcon::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR subclassId, DWORD_PTR data) {
    auto* icon = reinterpret_cast<TrayIcon*>(data);
    if (message == CallbackMessage() && wParam == icon->m_id) {
        try {
            icon->IconMessage(static_cast<UINT>(lParam));
        } catch (const std::exception& e) {
            ReportEventError(e.what());
        } catch (...) {
            ReportEventError("unknown exception in a tray icon event");
        }
        return 0;
    }
    if (message == TaskbarCreatedMessage() && icon->m_visible) {
        icon->Add();
    } else if (message == WM_NCDESTROY) {
        // The window goes before the icon object: the icon leaves with it.
        if (icon->m_visible) icon->Remove();
        icon->m_visible = false;
        icon->m_subclassed = false;
        RemoveWindowSubclass(window, SubclassProc, subclassId);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace platform::ui
