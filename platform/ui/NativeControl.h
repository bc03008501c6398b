#pragma once
// The base of controls that are real child windows of their host: edits,
// rich edits, list views, pickers, combo boxes and the like, which need
// native input or scrolling. The child window is subclassed with
// SetWindowSubclass, and the notifications it sends its parent (WM_COMMAND,
// WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM, WM_MEASUREITEM, scroll messages) come
// back to the control through HandleReflected, so an owner-drawn control
// draws itself. Such a control is never covered by windowless ones.
#include <windows.h>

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

    win::UniqueWindow m_window;
};

}  // namespace platform::ui
