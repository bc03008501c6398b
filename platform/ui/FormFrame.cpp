#include "platform/ui/FormFrame.h"

#include <windows.h>

#include "platform/ui/Form.h"

namespace platform::ui {

void GiveSizingFrame(Form& form) {
    const HWND window = form.Handle();
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, style | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU);
    // The frame takes effect with the next size computation.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace platform::ui
