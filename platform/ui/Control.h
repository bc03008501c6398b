#pragma once
// The base of every control on a form. A control has a name, a place in its
// parent, visibility, an enabled state, a hint and a cursor, and plain
// callbacks for its events. Most controls are windowless: their host window
// paints and hit-tests them (labels, shapes, images, flat buttons, panels).
// Controls that need native input are real child windows (NativeControl).
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Events.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class Canvas;
class Host;

// How a control follows its parent's size, as the class library aligns:
// top and bottom bands first, then left and right, the client area last.
enum class Align { None, Top, Bottom, Left, Right, Client };

class Control : public Component {
public:
    // Controls are made by Host::Add, which owns them.
    Control(Host& host, Control* parent, std::string name);
    ~Control() override;

    Host& HostWindow() const noexcept { return *m_host; }
    Control* Parent() const noexcept { return m_parent; }  // not owned
    const std::vector<Control*>& Children() const noexcept { return m_children; }

    // In the parent's client coordinates (the host's for a top-level control).
    const Rect& Bounds() const noexcept { return m_bounds; }
    void SetBounds(const Rect& bounds);
    void SetPosition(Point position) {
        SetBounds({position.x, position.y, m_bounds.width, m_bounds.height});
    }
    void SetSize(Size size) { SetBounds({m_bounds.left, m_bounds.top, size.width, size.height}); }
    Rect ClientRect() const { return {0, 0, m_bounds.width, m_bounds.height}; }
    Rect BoundsInHost() const;

    Align GetAlign() const noexcept { return m_align; }
    void SetAlign(Align align);

    bool Visible() const noexcept { return m_visible; }
    void SetVisible(bool visible);
    // Visible, and so are all its parents.
    bool Showing() const;

    bool Enabled() const noexcept { return m_enabled; }
    void SetEnabled(bool enabled);

    const std::string& Hint() const noexcept { return m_hint; }
    void SetHint(std::string hint);

    Cursor GetCursor() const noexcept { return m_cursor; }
    void SetCursor(Cursor cursor) { m_cursor = cursor; }

    // A left press on the control moves the form instead of clicking it
    // (a title bar or background one drags the window by).
    bool DragsForm() const noexcept { return m_dragsForm; }
    void SetDragsForm(bool drags) { m_dragsForm = drags; }

    // Last among its siblings: painted over them, hit first.
    void BringToFront();
    void SendToBack();

    // Repaints the control's area of its host.
    void Invalidate();

    // What a completed left click does: tests call this to act through the
    // handler a click reaches. The base runs OnClick.
    virtual void Click();

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;
    std::function<void(const MouseEvent&)> OnMouseDown;
    std::function<void(const MouseEvent&)> OnMouseMove;
    std::function<void(const MouseEvent&)> OnMouseUp;

protected:
    // Paints a windowless control in its own coordinates, clipped to its
    // bounds; the host has painted what lies below.
    virtual void Paint(Canvas&) {}
    virtual bool IsWindowless() const { return true; }
    // Whether the pointer at `p` (control coordinates) is on the control.
    virtual bool HitTest(Point) const { return true; }

    // Mouse input from the host, in control coordinates. The base runs the
    // callbacks; controls with a pressed look override and call up.
    virtual void MouseDown(const MouseEvent& event);
    virtual void MouseMove(const MouseEvent& event);
    virtual void MouseUp(const MouseEvent& event);
    virtual void DblClick();
    virtual void MouseEnter();
    virtual void MouseLeave();

    // The control's or an ancestor's place or visibility changed: a real
    // child window follows it here.
    virtual void PlacementChanged() {}
    virtual void EnabledChanged() {}
    virtual void HintChanged() {}

private:
    friend class Host;
    void NotifyPlacementChanged();

    Host* m_host;                      // not owned: the host owns this control
    Control* m_parent;                 // not owned
    std::vector<Control*> m_children;  // not owned: the host owns them
    Rect m_bounds;
    Align m_align = Align::None;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_dragsForm = false;
    Cursor m_cursor = Cursor::Default;
    std::string m_hint;
};

}  // namespace platform::ui
