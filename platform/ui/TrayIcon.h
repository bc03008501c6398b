#pragma once
// The program's icon in the notification area, held by the form whose
// window receives its mouse messages. It carries a tip text and an icon,
// shows or hides on request, reports left clicks, right clicks (where the
// owner pops up its menu at the pointer) and double clicks, puts itself back
// when the task bar is made anew (after Explorer restarts), and leaves the
// notification area when it is destroyed.
//
// The shell's answers are handed back as return values only: a program whose
// icon cannot be shown keeps running without it.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/win/UserHandles.h"

namespace platform::ui {

class Host;

class TrayIcon : public Component {
public:
    // The icon's messages arrive at `host`'s window, which must outlive it.
    TrayIcon(Host& host, std::string name);
    ~TrayIcon() override;

    // The tip shown when the pointer rests on the icon. The notification
    // area holds at most kMaxTipLength UTF-16 units; a longer tip is cut
    // before the character that does not fit.
    static constexpr size_t kMaxTipLength = 127;
    const std::string& Tip() const noexcept { return m_tip; }
    bool SetTip(std::string_view tip);

    // The icon picture: one the caller keeps alive (not owned), or one the
    // tray icon owns from now on.
    HICON Icon() const noexcept { return m_icon; }
    bool SetIcon(HICON icon);
    bool SetIcon(win::UniqueIcon icon);

    // Adds the icon to the notification area or removes it. The result is
    // whether the shell took the request (true when nothing had to be asked).
    bool SetVisible(bool visible);
    bool Visible() const noexcept { return m_visible; }

    // The identifier and callback message the shell knows the icon by, with
    // the host's window (for tests that speak to the shell directly).
    HWND Window() const noexcept;
    UINT Id() const noexcept { return m_id; }
    static UINT CallbackMessage();

    // Left button released on the icon.
    std::function<void()> OnClick;
    // Right button released on the icon, with the pointer's screen position:
    // the owner pops up its menu there.
    std::function<void(Point screen)> OnRightClick;
    // Left double click; the release that ends it is no second click.
    std::function<void()> OnDblClick;

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR subclassId, DWORD_PTR data);
    void IconMessage(UINT mouseMessage);
    // One request to the shell: NIM_ADD, NIM_MODIFY or NIM_DELETE.
    bool Notify(DWORD action, UINT flags);
    bool Modify(UINT flags);
    bool Add();
    bool Remove();

    Host& m_host;  // not owned
    UINT m_id;
    std::string m_tip;
    std::wstring m_wideTip;
    HICON m_icon = nullptr;  // m_ownedIcon's or the caller's
    win::UniqueIcon m_ownedIcon;
    bool m_visible = false;
    bool m_subclassed = false;
    bool m_afterDoubleClick = false;
};

// `text` as UTF-16 cut to at most `maxUnits` units without splitting a
// character (a surrogate pair stays whole or goes whole).
std::wstring WideTextCut(std::string_view text, size_t maxUnits);

}  // namespace platform::ui
