/*
 * Keeps a control's own state (bounds, alignment, visibility, enabled state, hint and place among
 * its siblings) and on each change tells its host what to repaint or realign, then lets the
 * subclass react through its virtual hooks. Bounds are relative to the parent; BoundsInHost adds
 * up the parent chain to reach host coordinates. The mouse and click methods run their callbacks
 * only when one is set.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/ui/Host.h"

namespace platform::ui {

Control::Control(Host& host, Control* parent, std::string name)
    : Component(std::move(name)), m_host(&host), m_parent(parent) {}

Control::~Control() = default;

void Control::SetBounds(const Rect& bounds) {
    // Equal bounds return early, so no repaint, hook or realign runs.
    if (bounds == m_bounds) return;
    // The old area is taken before m_bounds changes so that both the area left behind and the new
    // one get repainted.
    const Rect before = BoundsInHost();
    m_bounds = bounds;
    if (m_visible) {
        m_host->Invalidate(before);
        Invalidate();
    }
    NotifyPlacementChanged();
    // Children aligned inside this control follow its new size.
    if (!m_children.empty()) m_host->Realign(this);
    // An aligned control's change reflows its aligned siblings in the parent.
    if (m_align != Align::None) m_host->Realign(m_parent);
}

Rect Control::BoundsInHost() const {
    Rect result = m_bounds;
    // Each ancestor's offset is added: a control at (5, 5) in a panel at (10, 20) lies at (15, 25)
    // in the host.
    for (const Control* p = m_parent; p; p = p->m_parent) {
        result = result.Offset(p->m_bounds.left, p->m_bounds.top);
    }
    return result;
}

void Control::SetAlign(Align align) {
    if (align == m_align) return;
    m_align = align;
    m_host->Realign(m_parent);
}

void Control::SetVisible(bool visible) {
    if (visible == m_visible) return;
    m_visible = visible;
    // The host area is invalidated directly because after hiding, Showing is false and Invalidate
    // would paint nothing.
    m_host->Invalidate(BoundsInHost());
    if (!visible) m_host->ControlHidden(*this);
    NotifyPlacementChanged();
    if (m_align != Align::None) m_host->Realign(m_parent);
}

bool Control::Showing() const {
    for (const Control* c = this; c; c = c->m_parent) {
        // One hidden ancestor is enough; the walk ends at the top-level control, whose parent is
        // null.
        if (!c->m_visible) return false;
    }
    return true;
}

void Control::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (!enabled) m_host->ControlHidden(*this);
    Invalidate();
    EnabledChanged();
}

void Control::SetHint(std::string hint) {
    if (hint == m_hint) return;
    m_hint = std::move(hint);
    HintChanged();
    m_host->ControlHintChanged(*this);
}

void Control::BringToFront() {
    auto& siblings = m_host->SiblingsOf(*this);
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    // The rotate moves this control to the end and keeps the others in order: [A, B, C] with A
    // becomes [B, C, A].
    if (self != siblings.end()) std::rotate(self, self + 1, siblings.end());
    Invalidate();
}

void Control::SendToBack() {
    auto& siblings = m_host->SiblingsOf(*this);
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    // The rotate moves this control to the front: [A, B, C] with C becomes [C, A, B].
    if (self != siblings.end()) std::rotate(siblings.begin(), self, self + 1);
    Invalidate();
}

void Control::Invalidate() {
    // A control that is not showing has nothing on screen to repaint.
    if (Showing()) m_host->Invalidate(BoundsInHost());
}

void Control::Click() {
    if (OnClick) OnClick();
}

void Control::MouseDown(const MouseEvent& event) {
    if (OnMouseDown) OnMouseDown(event);
}

void Control::MouseMove(const MouseEvent& event) {
    if (OnMouseMove) OnMouseMove(event);
}

void Control::MouseUp(const MouseEvent& event) {
    if (OnMouseUp) OnMouseUp(event);
}

void Control::DblClick() {
    if (OnDblClick) OnDblClick();
}

void Control::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter();
}

void Control::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave();
}

void Control::NotifyPlacementChanged() {
    // The hook runs for this control and then, recursively, for every descendant, because a child
    // window inside it moves or hides with it.
    PlacementChanged();
    for (Control* child : m_children) child->NotifyPlacementChanged();
}

}  // namespace platform::ui
