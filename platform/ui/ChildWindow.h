#pragma once
// A control that is a real child window of its host and a host of its own:
// it paints itself through its own double-buffered paint path (the
// background colour, OnPaint, then its windowless controls), routes the
// mouse to its controls, shows their hints and owns its timers and menus,
// like a form. It follows its place, visibility and enabled state in its
// host as native controls do, and its own hint shows over the whole window.
//
// Its window text is its name, so that another program can find it among
// the form's children; messages such a program posts to it reach
// OnAppMessage. ScrollBox is a child window with a scroll bar.
#include <windows.h>

#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Host.h"

namespace platform::ui {

class ChildWindow : public Control, public Host {
public:
    ChildWindow(Host& host, Control* parent, std::string name);
    ~ChildWindow() override;

    // The window's own paint path and events, not its host's.
    using Host::Handle;
    using Host::Invalidate;
    using Host::OnClick;
    using Host::OnMouseDown;
    using Host::OnMouseMove;
    using Host::OnMouseUp;

    // The top-left corner of the client area on the screen.
    Point ScreenOrigin() const;

protected:
    // A child window with more styles of its own (WS_VSCROLL,
    // WS_EX_CLIENTEDGE, ...).
    ChildWindow(Host& host, Control* parent, std::string name, DWORD style, DWORD exStyle);

    bool IsWindowless() const override { return false; }
    void PlacementChanged() override;
    void EnabledChanged() override;
    void HintChanged() override;
};

}  // namespace platform::ui
