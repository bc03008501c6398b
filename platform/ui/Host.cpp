/*
 * The window side of the form layer. It creates the native window, ties it to the Host object and
 * routes its messages, owns the components (controls, timers, popup menus), and paints windowless
 * controls through an off-screen bitmap. Mouse messages are hit-tested against the control tree
 * from front to back. They drive hover, press, click and form dragging through m_hover, m_pressed,
 * m_backgroundPressed and m_dragging, and the hint follows the hovered control. Messages from
 * native children are reflected to their NativeControl, owner-drawn menu items go to their
 * PopupMenu, and WM_TIMER goes to a timer by index. Exceptions from handlers are caught in
 * WindowProc and reported.
 */
#include "platform/ui/Host.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/HintTool.h"
#include "platform/ui/MouseInput.h"
#include "platform/ui/NativeControl.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Timer.h"
#include "platform/win/Gdi.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {

bool IsInside(const Control& control, const Control* ancestor) {
    // The walk starts at the control itself, so a control counts as inside itself.
    for (const Control* c = &control; c; c = c->Parent()) {
        if (c == ancestor) return true;
    }
    return false;
}

// Messages of the program's own protocols: WM_APP and above, registered
// messages included.
bool IsAppMessage(UINT message) {
    // From WM_APP (0x8000) up; registered messages use 0xC000 to 0xFFFF.
    return message >= WM_APP && message <= 0xFFFF;
}

}  // namespace

Host::Host() = default;

Host::~Host() {
    DestroyHandle();
}

void Host::CreateHandle(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                        const Rect& bounds, std::wstring_view title) {
    Initialize();
    const std::wstring text(title);
    // `this` is passed as the creation parameter so WindowProc can bind the object at WM_NCCREATE,
    // before CreateWindowExW returns.
    HWND window = CreateWindowExW(exStyle, className, text.c_str(), style, bounds.left, bounds.top,
                                  bounds.width, bounds.height, parent, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (!window) throw std::runtime_error("the window could not be created");
    // The hint tool needs the finished window and takes the host font from the cache.
    m_hints = std::make_unique<HintTool>(window, m_fonts.Get(m_font));
}

void Host::DestroyHandle() noexcept {
    HWND window = m_window.Get();
    if (!window) return;
    // From here on the window's messages go to DefWindowProc only: no
    // handler runs on a half-destroyed object.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    // The tooltip is a window owned by this one and goes first. m_timers and m_controls hold only
    // pointers into m_components, so they are emptied before the owners are destroyed.
    m_hints.reset();
    m_timers.clear();
    m_controls.clear();
    m_hover = m_pressed = nullptr;
    m_components.clear();
    // Destroying the window here sends WM_NCDESTROY, which finds no object and goes to
    // DefWindowProc.
    m_window.Reset();
}

LRESULT CALLBACK Host::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Host* host = nullptr;
    if (message == WM_NCCREATE) {
        // Messages that come before WM_NCCREATE find no object and go to DefWindowProc.
        host = static_cast<Host*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        host->m_window.Reset(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host));
    } else {
        host = reinterpret_cast<Host*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (!host) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Destroyed from outside (not by DestroyHandle): forget the window.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // Release, not Reset: the window is already being destroyed and must not be destroyed
        // again.
        host->m_window.Release();
        host->m_hints.reset();
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        // nullopt means unhandled and falls through to DefWindowProc.
        if (const auto result = host->HandleMessage(message, wParam, lParam)) return *result;
    } catch (const std::exception& e) {
        ReportEventError(e.what());
        // The message counts as handled: its default handling might act on
        // a state the failed handler left unfinished.
        return 0;
    } catch (...) {
        ReportEventError("unknown exception in an event handler");
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

Size Host::ClientSize() const {
    RECT r{};
    GetClientRect(Handle(), &r);
    return {r.right - r.left, r.bottom - r.top};
}

void Host::CheckNewName(const std::string& name) const {
    // Empty names never clash; a repeated non-empty name throws.
    if (!name.empty() && FindComponent(name)) {
        throw std::logic_error("a component named " + name + " is already on this window");
    }
}

void Host::Adopt(std::unique_ptr<Control> control, const Rect& bounds) {
    Control& added = *control;
    added.m_bounds = bounds;
    (added.m_parent ? added.m_parent->m_children : m_controls).push_back(&added);
    m_components.push_back(std::move(control));
    added.NotifyPlacementChanged();
    added.Invalidate();
}

Timer& Host::AddTimer(std::string name, unsigned intervalMs) {
    CheckNewName(name);
    // The id is the timer's 1-based position in m_timers, which WM_TIMER uses to find it: the
    // third timer gets id 3 and sits at index 2.
    auto timer = std::make_unique<Timer>(*this, std::move(name), m_timers.size() + 1, intervalMs);
    Timer& result = *timer;
    m_timers.push_back(&result);
    m_components.push_back(std::move(timer));
    return result;
}

PopupMenu& Host::AddPopupMenu(std::string name) {
    CheckNewName(name);
    auto menu = std::make_unique<PopupMenu>(*this, std::move(name));
    PopupMenu& result = *menu;
    m_components.push_back(std::move(menu));
    return result;
}

void Host::Remove(Control& control) {
    // A control of another host is ignored.
    if (&control.HostWindow() != this) return;
    std::vector<Control*> doomed{&control};
    // Collects the whole subtree breadth-first. An index is used because push_back can invalidate
    // iterators while the list grows.
    for (size_t i = 0; i < doomed.size(); ++i) {
        for (Control* child : doomed[i]->m_children) doomed.push_back(child);
    }
    // Drops the hover and press pointers before they can dangle.
    ControlHidden(control);
    if (control.Showing()) Invalidate(control.BoundsInHost());
    for (Control* c : doomed) {
        // A child window's hint is a tool of the host's tooltip.
        HWND window = nullptr;
        if (auto* native = dynamic_cast<NativeControl*>(c)) window = native->Handle();
        if (auto* child = dynamic_cast<ChildWindow*>(c)) window = child->Handle();
        if (m_hints && window) m_hints->SetWindowHint(window, {});
    }
    auto& siblings = SiblingsOf(control);
    // Only the removed control is in a sibling list; its descendants sit in their parents' lists,
    // which are destroyed with them.
    siblings.erase(std::find(siblings.begin(), siblings.end(), &control));
    // Newest first: a control made inside another is destroyed before it.
    std::vector<std::unique_ptr<Component>> owned;
    owned.reserve(doomed.size());
    // Moves the doomed components out while keeping their order in m_components.
    std::erase_if(m_components, [&](std::unique_ptr<Component>& component) {
        if (std::find(doomed.begin(), doomed.end(), component.get()) == doomed.end()) return false;
        owned.push_back(std::move(component));
        return true;
    });
    while (!owned.empty()) owned.pop_back();
}

Component* Host::FindComponent(std::string_view name) const {
    for (const auto& component : m_components) {
        // The first match wins.
        if (component->Name() == name) return component.get();
    }
    return nullptr;
}

std::vector<const Component*> Host::Components() const {
    std::vector<const Component*> result;
    for (const auto& component : m_components) result.push_back(component.get());
    return result;
}

std::vector<Control*>& Host::SiblingsOf(Control& control) {
    return control.m_parent ? control.m_parent->m_children : m_controls;
}

void Host::SetColor(TColor color) {
    // Setting the same colour again does not repaint.
    if (color == m_color) return;
    m_color = color;
    Invalidate();
}

void Host::Invalidate() {
    // No erase is requested; the paint path fills the background itself.
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void Host::Invalidate(const Rect& area) {
    if (!Handle() || area.Empty()) return;
    // Outside the client area nothing is to be painted, and a box that
    // scrolls many controls asks for such areas by the thousand.
    const Size client = ClientSize();
    if (Intersect(area, {0, 0, client.width, client.height}).Empty()) return;
    const RECT r{area.left, area.top, area.Right(), area.Bottom()};
    InvalidateRect(Handle(), &r, FALSE);
}

void Host::Update() {
    if (Handle()) UpdateWindow(Handle());
}

// Double buffering: the area is drawn into a bitmap of its size, then copied in one step. For
// example, area (10, 20, 50, 30) gets a 50 × 30 bitmap, and client point (10, 20) lands on bitmap
// (0, 0).
void Host::Render(HDC dc, const Rect& area) {
    if (area.Empty()) return;
    win::UniqueCreatedDC memory(CreateCompatibleDC(dc));
    win::UniqueBitmap bitmap(CreateCompatibleBitmap(dc, area.width, area.height));
    // If either object cannot be created, nothing is drawn.
    if (!memory || !bitmap) return;
    {
        win::ObjectSelection selection(memory.Get(), bitmap.Get());
        {
            win::SavedDCState state(memory.Get());
            // Everything below draws in client coordinates.
            SetViewportOrgEx(memory.Get(), -area.left, -area.top, nullptr);
            Canvas canvas(memory.Get(), m_fonts);
            const Size client = ClientSize();
            // The fill reaches past the client when the area does (WM_PRINTCLIENT), so every pixel
            // not painted by a control gets the background.
            canvas.FillRect({0, 0, std::max(client.width, area.Right()),
                             std::max(client.height, area.Bottom())},
                            m_color);
            // OnPaint draws beneath all controls.
            if (OnPaint) OnPaint(canvas);
            for (Control* control : m_controls) PaintTree(canvas, *control, area, {0, 0});
        }
        // The saved state has restored the viewport origin by now, so the bitmap's (0, 0) is the
        // area's corner.
        BitBlt(dc, area.left, area.top, area.width, area.height, memory.Get(), 0, 0, SRCCOPY);
    }
}

void Host::PaintTree(Canvas& canvas, Control& control, const Rect& area, Point origin) {
    if (!control.Visible()) return;
    // `origin` is the parent's position in the host; the host-relative rectangle is used only for
    // the skip test.
    const Rect inHost = control.m_bounds.Offset(origin.x, origin.y);
    // Children are clipped to their parent, so they are skipped with it.
    if (Intersect(inHost, area).Empty()) return;
    HDC dc = canvas.Handle();
    win::SavedDCState state(dc);
    // The control draws at (0, 0) and cannot draw outside its bounds; the
    // saved state restores origin and clipping for its siblings.
    OffsetViewportOrgEx(dc, control.m_bounds.left, control.m_bounds.top, nullptr);
    IntersectClipRect(dc, 0, 0, control.m_bounds.width, control.m_bounds.height);
    // Native and child-window controls draw themselves; only their windowless descendants are
    // painted here.
    if (control.IsWindowless()) control.Paint(canvas);
    for (Control* child : control.m_children) {
        PaintTree(canvas, *child, area, inHost.TopLeft());
    }
}

Picture Host::Snapshot() {
    const Size client = ClientSize();
    return PaintPicture(client, m_color, [&](Canvas& canvas) {
        Render(canvas.Handle(), {0, 0, client.width, client.height});
    });
}

Control* Host::ControlAt(Point point) const {
    return ControlAt(m_controls, point);
}

Control* Host::ControlAt(const std::vector<Control*>& level, Point point) const {
    // Back to front, so the last added control wins. Hidden or disabled controls hide their whole
    // subtree from hit-testing.
    for (auto it = level.rbegin(); it != level.rend(); ++it) {
        Control* control = *it;
        if (!control->m_visible || !control->m_enabled || !control->m_bounds.Contains(point)) {
            continue;
        }
        const Point local{point.x - control->m_bounds.left, point.y - control->m_bounds.top};
        if (Control* child = ControlAt(control->m_children, local)) return child;
        // A non-windowless control with no hit child lets the search go on to the siblings behind
        // it.
        if (control->IsWindowless() && control->HitTest(local)) return control;
    }
    return nullptr;
}

std::string Host::CurrentHint() const {
    return m_hints ? m_hints->Text() : std::string();
}

void Host::Realign(Control* parent) {
    const std::vector<Control*>& children = parent ? parent->m_children : m_controls;
    const Size size = parent ? parent->m_bounds.GetSize() : ClientSize();
    // `space` shrinks as each band takes its share. For example, a 300 × 200 client with a Top
    // band of height 30, a Left band of width 50 and a Client control gives (0, 0, 300, 30), (0,
    // 30, 50, 170) and (50, 30, 250, 170).
    Rect space{0, 0, size.width, size.height};
    // The class library's order: top and bottom bands, left and right, then
    // the client area; within one kind, in the order they were added.
    for (Align kind : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
        for (Control* child : children) {
            if (child->m_align != kind || !child->m_visible) continue;
            Rect r = child->m_bounds;
            switch (kind) {
                case Align::Top:
                    r = {space.left, space.top, space.width, r.height};
                    space.top += r.height;
                    space.height -= r.height;
                    break;
                case Align::Bottom:
                    r = {space.left, space.Bottom() - r.height, space.width, r.height};
                    space.height -= r.height;
                    break;
                case Align::Left:
                    r = {space.left, space.top, r.width, space.height};
                    space.left += r.width;
                    space.width -= r.width;
                    break;
                case Align::Right:
                    r = {space.Right() - r.width, space.top, r.width, space.height};
                    space.width -= r.width;
                    break;
                case Align::Client:
                    r = space;
                    break;
                case Align::None:
                    break;
            }
            // Bands larger than the remaining space would leave negative sizes; they are clamped
            // to 0.
            if (r.width < 0) r.width = 0;
            if (r.height < 0) r.height = 0;
            // Only children whose bounds changed repaint, are notified and realign their own
            // children.
            if (r != child->m_bounds) {
                // Invalidates the old area first, then the new one.
                Invalidate(child->BoundsInHost());
                child->m_bounds = r;
                child->Invalidate();
                child->NotifyPlacementChanged();
                if (!child->m_children.empty()) Realign(child);
            }
        }
    }
}

void Host::ControlHidden(Control& control) {
    if (m_hover && IsInside(*m_hover, &control)) SetHover(nullptr);
    if (m_pressed && IsInside(*m_pressed, &control)) {
        m_pressed = nullptr;
        if (GetCapture() == Handle()) ReleaseCapture();
    }
}

void Host::ControlHintChanged(Control& control) {
    // Only the hovered control's hint lives in the area tool.
    if (m_hints && &control == m_hover) m_hints->SetArea(control.BoundsInHost(), control.Hint());
}

MouseEvent Host::MakeEvent(MouseButton button, Point point, WPARAM keys,
                           const Control* target) const {
    detail::MouseInput input;
    input.button = button;
    input.point = point;
    input.keys = keys;
    // Positions are relative to the target's top-left corner, or to the host without a target.
    return detail::MakeMouseEvent(Handle(), input,
                                  target ? target->BoundsInHost().TopLeft() : Point{});
}

void Host::ButtonDown(MouseButton button, Point point, WPARAM keys, bool doubleClick) {
    Control* target = ControlAt(point);
    const bool drags = target ? target->DragsForm() : m_dragByBackground;
    // Whether to drag depends on the control under the pointer, or on the background flag when
    // there is none. A double click never starts a drag.
    if (button == MouseButton::Left && drags && !doubleClick) {
        // Dragging moves the top-level window the host belongs to.
        m_dragging = true;
        POINT screen{point.x, point.y};
        ClientToScreen(Handle(), &screen);
        m_dragStart = screen;
        // Records the root window's rectangle, so a host that is a child window still moves its
        // top-level window.
        GetWindowRect(GetAncestor(Handle(), GA_ROOT), &m_dragWindow);
        // Capture keeps moves and the release coming even when the pointer leaves the window.
        SetCapture(Handle());
        return;
    }
    m_pressed = target;
    // Distinguishes a background press from no press at all.
    m_backgroundPressed = target == nullptr;
    SetCapture(Handle());
    MouseEvent event = MakeEvent(button, point, keys, target);
    event.shift.doubleClick = doubleClick;
    if (target) {
        target->MouseDown(event);
        // The double click goes through only if the MouseDown handler left this control pressed.
        if (doubleClick && m_pressed == target) target->DblClick();
    } else {
        if (OnMouseDown) OnMouseDown(event);
    }
}

void Host::ButtonUp(MouseButton button, Point point, WPARAM keys) {
    if (m_dragging) {
        RECT now{};
        GetWindowRect(GetAncestor(Handle(), GA_ROOT), &now);
        // A press and release without motion does not count as a drag move.
        const bool moved = now.left != m_dragWindow.left || now.top != m_dragWindow.top;
        EndMouseCapture();
        if (moved && OnMovedByDrag) OnMovedByDrag();
        return;
    }
    Control* target = m_pressed;
    const bool background = m_backgroundPressed;
    // The state is cleared before any handler runs; the target and the background flag were copied
    // first.
    EndMouseCapture();
    if (target) {
        const MouseEvent event = MakeEvent(button, point, keys, target);
        target->MouseUp(event);
        // A click is a press and release on the same control; the release
        // handler may have hidden or disabled it.
        if (button == MouseButton::Left && target->ClientRect().Contains(event.position) &&
            target->Showing() && target->Enabled()) {
            target->Click();
        }
    } else if (background) {
        const MouseEvent event = MakeEvent(button, point, keys, nullptr);
        if (OnMouseUp) OnMouseUp(event);
        // A background click needs the release to land off every control.
        if (button == MouseButton::Left && !ControlAt(point) && OnClick) OnClick();
    }
}

void Host::EndMouseCapture() {
    m_dragging = false;
    m_pressed = nullptr;
    m_backgroundPressed = false;
    if (GetCapture() == Handle()) ReleaseCapture();
}

void Host::MouseMoved(Point point, WPARAM keys) {
    if (!m_trackingLeave) {
        // TrackMouseEvent fires once; WM_MOUSELEAVE clears the flag, so tracking is armed again on
        // the next move.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        m_trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    if (m_dragging) {
        POINT screen{point.x, point.y};
        ClientToScreen(Handle(), &screen);
        // The new position is the window's start position plus the pointer's travel. For example,
        // window (100, 100), press at screen (150, 110) and pointer now at (170, 130) give (120,
        // 120).
        SetWindowPos(GetAncestor(Handle(), GA_ROOT), nullptr,
                     m_dragWindow.left + screen.x - m_dragStart.x,
                     m_dragWindow.top + screen.y - m_dragStart.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // While a control is pressed, hover is frozen and moves go to the pressed control.
    if (!m_pressed) SetHover(ControlAt(point));
    Control* target = m_pressed ? m_pressed : m_hover;
    const MouseEvent event = MakeEvent(MouseButton::Left, point, keys, target);
    if (target) {
        target->MouseMove(event);
    } else if (OnMouseMove) {
        OnMouseMove(event);
    }
}

void Host::SetHover(Control* control) {
    if (control == m_hover) return;
    Control* previous = m_hover;
    m_hover = control;
    // The hint area changes before the leave and enter handlers run.
    if (m_hints)
        m_hints->SetArea(control ? control->BoundsInHost() : Rect{},
                         control ? control->Hint() : std::string());
    if (previous) previous->MouseLeave();
    // MouseLeave may have changed the hover through a nested SetHover; MouseEnter runs only if
    // this control is still the current hover.
    if (control && m_hover == control) control->MouseEnter();
}

std::optional<LRESULT> Host::ReflectToChild(HWND child, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    NativeControl* control = child ? NativeControl::FromHandle(child) : nullptr;
    // Only this host's native controls get reflections; anything else falls through to the default
    // processing.
    if (!control || &control->HostWindow() != this) return std::nullopt;
    return control->HandleReflected(message, wParam, lParam);
}

std::optional<LRESULT> Host::HandleMenuItemMessage(UINT message, LPARAM lParam) {
    if (message == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // itemData holds the MenuItemRef the popup menu attached; items without one get the
        // default processing.
        auto* ref = reinterpret_cast<MenuItemRef*>(measure->itemData);
        if (!ref) return std::nullopt;
        Size size{static_cast<int>(measure->itemWidth), static_cast<int>(measure->itemHeight)};
        ref->menu->MeasureItem(*ref->item, size);
        measure->itemWidth = static_cast<UINT>(std::max(size.width, 0));
        // Negative sizes from the menu are clamped to 0.
        measure->itemHeight = static_cast<UINT>(std::max(size.height, 0));
        return TRUE;
    }
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    auto* ref = reinterpret_cast<MenuItemRef*>(draw->itemData);
    if (!ref) return std::nullopt;
    Canvas canvas(draw->hDC, m_fonts);
    const RECT& r = draw->rcItem;
    MenuItemDrawState state;
    state.selected = (draw->itemState & ODS_SELECTED) != 0;
    state.disabled = (draw->itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
    state.checked = (draw->itemState & ODS_CHECKED) != 0;
    ref->menu->DrawItem(*ref->item, canvas, {r.left, r.top, r.right - r.left, r.bottom - r.top},
                        state);
    return TRUE;
}

std::optional<LRESULT> Host::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto input = detail::DecodeMouseInput(message, wParam, lParam)) {
        switch (input->action) {
            case detail::MouseAction::Move:
                MouseMoved(input->point, input->keys);
                break;
            case detail::MouseAction::Down:
                ButtonDown(input->button, input->point, input->keys, false);
                break;
            case detail::MouseAction::DoubleClick:
                // Only the left button's double click is one; the others
                // count as presses.
                ButtonDown(input->button, input->point, input->keys,
                           input->button == MouseButton::Left);
                break;
            case detail::MouseAction::Up:
                ButtonUp(input->button, input->point, input->keys);
                break;
        }
        // Every decoded button and move message counts as handled.
        return 0;
    }
    if (IsAppMessage(message)) {
        // Unclaimed app messages fall through to DefWindowProc.
        if (OnAppMessage && OnAppMessage({message, wParam, lParam})) return 0;
        return std::nullopt;
    }
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint path draws the background
        case WM_PAINT: {
            win::PaintDC paint(Handle());
            const RECT& r = paint.Area();
            // The paint area is the invalid rectangle BeginPaint reported.
            Render(paint.Get(), {r.left, r.top, r.right - r.left, r.bottom - r.top});
            return 0;
        }
        case WM_PRINTCLIENT: {
            const Size client = ClientSize();
            // WM_PRINTCLIENT asks for the whole client, drawn into the DC it supplies.
            Render(reinterpret_cast<HDC>(wParam), {0, 0, client.width, client.height});
            return 0;
        }
        case WM_SIZE:
            // Realigns the top-level controls, then repaints everything.
            Realign(nullptr);
            Invalidate();
            return 0;
        case WM_MOUSEWHEEL:
            if (!OnMouseWheel) break;
            OnMouseWheel(detail::DecodeWheel(wParam, lParam));
            return 0;
        case WM_MOUSELEAVE:
            m_trackingLeave = false;
            // While a press or drag holds capture, hover is kept.
            if (!m_pressed && !m_dragging) SetHover(nullptr);
            return 0;
        case WM_CAPTURECHANGED:
            // Another window took capture, so any press or drag is dropped without an up or click
            // event.
            if (reinterpret_cast<HWND>(lParam) != Handle()) {
                m_dragging = false;
                m_pressed = nullptr;
                m_backgroundPressed = false;
            }
            return 0;
        case WM_SETCURSOR:
            // Only the client area of this window; frames and child windows keep the default
            // cursor.
            if (reinterpret_cast<HWND>(wParam) == Handle() && LOWORD(lParam) == HTCLIENT) {
                POINT p{};
                GetCursorPos(&p);
                ScreenToClient(Handle(), &p);
                // A pressed control keeps its cursor even after the pointer leaves it.
                const Control* control = m_pressed ? m_pressed : ControlAt({p.x, p.y});
                ::SetCursor(CursorHandle(control ? control->GetCursor() : Cursor::Default));
                return TRUE;
            }
            break;
        case WM_TIMER:
            // Ids 1 to the timer count belong to this host's timers; any other id goes to
            // OnForeignTimer, then to the default processing.
            if (wParam >= 1 && wParam <= m_timers.size()) {
                m_timers[wParam - 1]->Fire();
                return 0;
            }
            if (OnForeignTimer && OnForeignTimer(wParam)) return 0;
            break;
        case WM_COMMAND:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_HSCROLL:
        case WM_VSCROLL:
            // For these messages lParam is the child's handle; menu and accelerator commands carry
            // 0 and fall through.
            return ReflectToChild(reinterpret_cast<HWND>(lParam), message, wParam, lParam);
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // The hint window's own notifications stay here.
            if (m_hints && header->hwndFrom == m_hints->Handle()) break;
            return ReflectToChild(header->hwndFrom, message, wParam, lParam);
        }
        case WM_DRAWITEM: {
            const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (draw->CtlType == ODT_MENU) return HandleMenuItemMessage(message, lParam);
            return ReflectToChild(draw->hwndItem, message, wParam, lParam);
        }
        case WM_MEASUREITEM: {
            const auto* measure = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
            if (measure->CtlType == ODT_MENU) return HandleMenuItemMessage(message, lParam);
            // MEASUREITEMSTRUCT carries no window handle, so the child is found by its control id.
            return ReflectToChild(GetDlgItem(Handle(), static_cast<int>(measure->CtlID)), message,
                                  wParam, lParam);
        }
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace platform::ui
