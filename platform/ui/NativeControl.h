#pragma once
// The base of controls that are real child windows of their host: edits,
// rich edits, list views, pickers, combo boxes and the like, which need
// native input or scrolling. The child window is subclassed with
// SetWindowSubclass, and the notifications it sends its parent (WM_COMMAND,
// WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM, WM_MEASUREITEM, scroll messages) come
// back to the control through HandleReflected, so an owner-drawn control
// draws itself. Such a control is never covered by windowless ones.
//
// The mouse reaches a native control's typed events as it reaches the
// windowless ones: OnMouseDown, OnMouseMove and OnMouseUp in the control's
// coordinates, OnDblClick for a left double click (which then is the
// owner's alone: the control's own double-click action, such as selecting
// a word, does not run). A cursor other than Default replaces the
// control's own over its client area.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Control.h"
#include "platform/win/UserHandles.h"

namespace platform::ui {

class NativeControl : public Control {
public:
    ~NativeControl() override;

    HWND Handle() const noexcept { return m_window.Get(); }

    // The control whose child window this is (null for other windows).
    static NativeControl* FromHandle(HWND window);

    // The wheel scrolls the window that holds the control (a list of
    // strips) instead of the control's own content.
    bool WheelScrollsHost() const noexcept { return m_wheelScrollsHost; }
    void SetWheelScrollsHost(bool scrollsHost) { m_wheelScrollsHost = scrollsHost; }

protected:
    NativeControl(Host& host, Control* parent, std::string name);

    // Makes the child window; a derived constructor calls it once. The
    // window takes the host's default font.
    bool CreateHandle(const wchar_t* className, DWORD style, DWORD exStyle,
                      std::wstring_view text = {});

    // Messages to the child window itself; nullopt passes them on.
    virtual std::optional<LRESULT> HandleOwnMessage(UINT, WPARAM, LPARAM) { return std::nullopt; }
    // Notifications the child sent its host; nullopt lets the host's
    // default handling answer.
    virtual std::optional<LRESULT> HandleReflected(UINT, WPARAM, LPARAM) { return std::nullopt; }

    bool IsWindowless() const override { return false; }
    void PlacementChanged() override;
    void EnabledChanged() override;
    void HintChanged() override;

private:
    friend class Host;
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    // The mouse and the cursor as typed events; nullopt passes the message on.
    std::optional<LRESULT> HandleInput(UINT message, WPARAM wParam, LPARAM lParam);

    win::UniqueWindow m_window;
    bool m_wheelScrollsHost = false;
    // False once the control is destroyed: a handler may destroy the control
    // whose message is being handled (a double click that refreshes a list).
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace platform::ui
