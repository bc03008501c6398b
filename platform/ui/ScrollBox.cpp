/*
 * Runs the scrolling container's own window. Scroll-bar, wheel and key messages all end in
 * ScrollTo, the one place the position changes: it clamps the position, shifts unaligned controls
 * unless under owner placement, updates the bar, repaints and raises OnScroll. UpdateScrollRange
 * recomputes the content height, from the visible controls or from the owner's value, and pulls
 * the position back when the range shrank. ApplyScrollBar copies m_pos and m_contentHeight into
 * the native bar.
 */
#include "platform/ui/ScrollBox.h"

#include <algorithm>
#include <vector>

#include "platform/ui/Application.h"

namespace platform::ui {

namespace {

// The function-local static registers the class once, on the first call; later calls return the
// same name and ignore `procedure`.
const wchar_t* ScrollBoxClass(WNDPROC procedure) {
    static const wchar_t* const name = RegisterWindowClass(L"OrvanaScrollBox", procedure);
    return name;
}

}  // namespace

ScrollBox::ScrollBox(Host& host, Control* parent, std::string name)
    : Control(host, parent, std::move(name)) {
    SetDefaultFont(host.DefaultFont());
    // Placed and shown when its form adopts it (PlacementChanged).
    CreateHandle(ScrollBoxClass(&Host::WindowProc),
                 WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL, WS_EX_CLIENTEDGE,
                 host.Handle(), {0, 0, 0, 0}, {});
    ApplyScrollBar();
}

ScrollBox::~ScrollBox() {
    DestroyHandle();
}

void ScrollBox::PlacementChanged() {
    if (!Handle()) return;
    const Rect r = BoundsInHost();
    SetWindowPos(Handle(), nullptr, r.left, r.top, r.width, r.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (Showing() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void ScrollBox::EnabledChanged() {
    if (Handle()) EnableWindow(Handle(), Enabled() ? TRUE : FALSE);
}

// The highest position leaves one client height of content in view: content 1000 in a 300-high box
// gives 700, and content 200 gives 0.
int ScrollBox::MaxPos() const {
    return std::max(0, m_contentHeight - ClientSize().height);
}

void ScrollBox::ScrollTo(int pos) {
    pos = std::clamp(pos, 0, MaxPos());
    // Delta is positive when scrolling up: going from 400 to 300 moves each control down by 100.
    const int delta = m_pos - pos;
    if (delta == 0) return;
    m_pos = pos;
    if (!m_ownerPlacement) {
        // Copied: a control's handler could change the list while it moves.
        const std::vector<Control*> controls = Controls();
        for (Control* control : controls) {
            // Aligned controls keep their place in the visible area, while unaligned ones follow
            // the content.
            if (control->GetAlign() != Align::None) continue;
            const Rect& b = control->Bounds();
            control->SetPosition({b.left, b.top + delta});
        }
    }
    ApplyScrollBar();
    Host::Invalidate();
    if (OnScroll) OnScroll();
}

void ScrollBox::SetAutoScroll(bool autoScroll) {
    m_autoScroll = autoScroll;
    if (autoScroll) UpdateScrollRange();
}

void ScrollBox::SetOwnerPlacement(bool ownerPlacement) {
    m_ownerPlacement = ownerPlacement;
    UpdateScrollRange();
}

void ScrollBox::SetContentHeight(int height) {
    m_ownerHeight = std::max(0, height);
    if (m_ownerPlacement) UpdateScrollRange();
}

void ScrollBox::UpdateScrollRange() {
    if (m_ownerPlacement) {
        m_contentHeight = m_ownerHeight;
    } else {
        // Bounds are in view coordinates, so adding m_pos back gives the content bottom: a bottom
        // at 250 while scrolled by 100 is 350. With no visible control the height comes out 0.
        int bottom = -m_pos;  // the top of the content
        for (const Control* control : Controls()) {
            if (control->Visible()) bottom = std::max(bottom, control->Bounds().Bottom());
        }
        m_contentHeight = std::max(0, bottom + m_pos);
    }
    // A shrunk range can leave the position past its end; ScrollTo then clamps it, moves the
    // controls and applies the bar itself.
    if (m_pos > MaxPos()) {
        ScrollTo(MaxPos());
    } else {
        ApplyScrollBar();
    }
}

void ScrollBox::ApplyScrollBar() {
    if (!Handle()) return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // The bar stays (disabled when everything fits), so the client width
    // never changes under the controls.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // nMax is inclusive, so height H covers 0..H-1. With nPage as the client height, the thumb is
    // proportional and nPos is limited to nMax - nPage + 1, which equals MaxPos.
    info.nMax = std::max(0, m_contentHeight - 1);
    info.nPage = static_cast<UINT>(std::max(0, ClientSize().height));
    info.nPos = m_pos;
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

void ScrollBox::ScrollInView(const Control& control) {
    if (&control.HostWindow() != static_cast<Host*>(this)) return;
    UpdateScrollRange();
    const Rect r = control.BoundsInHost();
    const int height = ClientSize().height;
    if (r.top < 0) {
        ScrollBy(r.top);
    } else if (r.Bottom() > height) {
        // Scrolls just enough to show the bottom but never past the top. Top 250 and bottom 450 in
        // a 300-high box scroll by min(150, 250) = 150. A 400-tall control at top 50 scrolls by
        // 50, putting its top at 0.
        ScrollBy(std::min(r.Bottom() - height, r.top));
    }
}

void ScrollBox::Scrolled(int wheelDelta) {
    // Leftover deltas add up across messages: three deltas of 40 make one 120-unit notch. A
    // positive delta (wheel forward) scrolls up.
    m_wheelRest += wheelDelta;
    const int notches = m_wheelRest / WHEEL_DELTA;
    m_wheelRest %= WHEEL_DELTA;
    if (notches != 0) ScrollBy(-notches * kWheelStep);
}

std::optional<LRESULT> ScrollBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            // Controls added since the last paint count in the range; under
            // owner placement the owner tells the range when it changes.
            if (m_autoScroll && !m_ownerPlacement) UpdateScrollRange();
            break;
        case WM_SIZE: {
            // The base handler runs first, so ClientSize already has the new size when the range
            // and page are recomputed.
            const auto result = Host::HandleMessage(message, wParam, lParam);
            UpdateScrollRange();
            return result;
        }
        case WM_VSCROLL: {
            if (lParam != 0) break;  // a child's own scroll bar
            const int page = ClientSize().height;
            switch (LOWORD(wParam)) {
                case SB_LINEUP:
                    ScrollBy(-kLineStep);
                    break;
                case SB_LINEDOWN:
                    ScrollBy(kLineStep);
                    break;
                case SB_PAGEUP:
                    ScrollBy(-page);
                    break;
                case SB_PAGEDOWN:
                    ScrollBy(page);
                    break;
                case SB_TOP:
                    ScrollTo(0);
                    break;
                case SB_BOTTOM:
                    ScrollTo(MaxPos());
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: {
                    // The 32-bit position: the one in wParam has 16 bits.
                    SCROLLINFO info{};
                    info.cbSize = sizeof(info);
                    info.fMask = SIF_TRACKPOS;
                    GetScrollInfo(Handle(), SB_VERT, &info);
                    ScrollTo(info.nTrackPos);
                    break;
                }
                default:
                    break;
            }
            return 0;
        }
        case WM_MOUSEWHEEL:
            Scrolled(GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_KEYDOWN: {
            const int page = ClientSize().height;
            switch (wParam) {
                case VK_UP:
                    ScrollBy(-kLineStep);
                    return 0;
                case VK_DOWN:
                    ScrollBy(kLineStep);
                    return 0;
                case VK_PRIOR:
                    ScrollBy(-page);
                    return 0;
                case VK_NEXT:
                    ScrollBy(page);
                    return 0;
                case VK_HOME:
                    ScrollTo(0);
                    return 0;
                case VK_END:
                    ScrollTo(MaxPos());
                    return 0;
                default:
                    break;
            }
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // The wheel goes to the window with the focus.
            if (GetFocus() != Handle()) SetFocus(Handle());
            break;
        default:
            break;
    }
    return Host::HandleMessage(message, wParam, lParam);
}

}  // namespace platform::ui
