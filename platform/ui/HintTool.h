#pragma once
// The hint window of a host: one tooltip whose single tool follows the
// windowless control under the pointer, plus one tool per native child that
// has a hint. Internal to the form layer.
#include <windows.h>

#include <string>

#include "platform/ui/Geometry.h"
#include "platform/win/UserHandles.h"

namespace platform::ui {

class HintTool {
public:
    HintTool(HWND host, HFONT font);

    // The hint of the windowless control at `area` (host coordinates);
    // empty text shows none.
    void SetArea(const Rect& area, const std::string& text);
    // The hint of a native child window; empty text removes it.
    void SetWindowHint(HWND child, const std::string& text);
    // What the windowless tool holds now.
    std::string Text() const;

    HWND Handle() const noexcept { return m_tooltip.Get(); }

private:
    HWND m_host;  // not owned
    win::UniqueWindow m_tooltip;
    std::wstring m_text;  // the tooltip keeps a pointer until the next update
};

}  // namespace platform::ui
