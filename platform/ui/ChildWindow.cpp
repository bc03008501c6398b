/*
 * Builds a real child window on its host's window and keeps it in step with the Control base: each
 * change the base reports (placement, visibility, enabled state, hint) is pushed to the native
 * window. Every child window uses one window class, which is registered the first time one is
 * made.
 */
#include "platform/ui/ChildWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/HintTool.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {

const wchar_t* ChildWindowClass(WNDPROC procedure) {
    // The function-local static registers the class on the first call only; later calls return the
    // same name whatever procedure they pass.
    static const wchar_t* const name = RegisterWindowClass(L"OrvanaChildWindow", procedure);
    return name;
}

}  // namespace

ChildWindow::ChildWindow(Host& host, Control* parent, std::string name)
    : ChildWindow(host, parent, std::move(name), 0, 0) {}

ChildWindow::ChildWindow(Host& host, Control* parent, std::string name, DWORD style, DWORD exStyle)
    : Control(host, parent, std::move(name)) {
    SetDefaultFont(host.DefaultFont());
    // Placed and shown when its host adopts it (PlacementChanged).
    CreateHandle(ChildWindowClass(&Host::WindowProc),
                 style | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, exStyle, host.Handle(),
                 {0, 0, 0, 0}, win::Widen(Name()));
}

ChildWindow::~ChildWindow() {
    DestroyHandle();
}

Point ChildWindow::ScreenOrigin() const {
    POINT origin{0, 0};
    ClientToScreen(Handle(), &origin);
    return {origin.x, origin.y};
}

void ChildWindow::PlacementChanged() {
    // Without a handle there is no native window to move.
    if (!Handle()) return;
    // The native parent is the host, not the parent control, so the position must be in host
    // coordinates with all parent offsets added.
    const Rect r = BoundsInHost();
    SetWindowPos(Handle(), nullptr, r.left, r.top, r.width, r.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (Showing() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void ChildWindow::EnabledChanged() {
    if (Handle()) EnableWindow(Handle(), Enabled() ? TRUE : FALSE);
}

void ChildWindow::HintChanged() {
    // A tool of the host's hint window, over the whole child window.
    Host& host = HostWindow();
    // The hint is registered only when the host has a hint window.
    if (Handle() && host.m_hints) host.m_hints->SetWindowHint(Handle(), Hint());
}

}  // namespace platform::ui
