#pragma once
// A window that hosts controls: it owns them (and the form's timers and
// menus), paints the windowless ones through one double-buffered paint
// path, hit-tests them, routes the mouse to them, shows their hints, and
// hands the notifications of native child windows back to the control that
// sent them. The window is tied to its object by `this` in lpCreateParams,
// kept in GWLP_USERDATA from WM_NCCREATE to WM_NCDESTROY.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/win/UserHandles.h"

namespace platform::ui {

class Canvas;
class HintTool;
class Picture;
class PopupMenu;
class Timer;

class Host {
public:
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    virtual ~Host();

    HWND Handle() const noexcept { return m_window.Get(); }
    Size ClientSize() const;

    // Makes a control of type T, owned by this host, inside `parent` (null:
    // directly on the host), at `bounds` in the parent's coordinates. Names
    // are unique within a host.
    template <typename T, typename... Args>
    T& Add(Control* parent, std::string name, const Rect& bounds, Args&&... args) {
        CheckNewName(name);
        auto control =
            std::make_unique<T>(*this, parent, std::move(name), std::forward<Args>(args)...);
        T& result = *control;
        Adopt(std::move(control), bounds);
        return result;
    }
    // A timer (disabled until enabled) and a popup menu owned by this host.
    Timer& AddTimer(std::string name, unsigned intervalMs);
    PopupMenu& AddPopupMenu(std::string name);
    // Destroys a control of this host with all its children (their windows
    // too). Pointers to them are dangling afterwards.
    void Remove(Control& control);

    // Any control, timer or menu by its name; null when there is none.
    Component* FindComponent(std::string_view name) const;
    template <typename T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }
    std::vector<const Component*> Components() const;
    // Controls placed directly on the host, from back to front.
    const std::vector<Control*>& Controls() const noexcept { return m_controls; }

    // Background colour under the controls.
    TColor Color() const noexcept { return m_color; }
    void SetColor(TColor color);
    // The font new controls start with.
    const Font& DefaultFont() const noexcept { return m_font; }
    void SetDefaultFont(const Font& font) { m_font = font; }

    // A left press where no control is moves the window.
    bool DragByBackground() const noexcept { return m_dragByBackground; }
    void SetDragByBackground(bool drags) { m_dragByBackground = drags; }

    void Invalidate();
    void Invalidate(const Rect& area);
    // Paints what is invalid now, without waiting for the message loop.
    void Update();

    // The paint path: background, OnPaint, then every visible windowless
    // control back to front, drawn off-screen and copied to `dc` at `area`.
    void Render(HDC dc, const Rect& area);
    // The whole client area as the paint path draws it.
    Picture Snapshot();

    // The topmost visible, enabled windowless control at a client point.
    Control* ControlAt(Point point) const;
    Control* HoverControl() const noexcept { return m_hover; }
    // The text the hint window holds now (empty when there is none).
    std::string CurrentHint() const;

    FontCache& Fonts() noexcept { return m_fonts; }

    // Painting and mouse events of the background (where no control is).
    std::function<void(Canvas&)> OnPaint;
    std::function<void(const MouseEvent&)> OnMouseDown;
    std::function<void(const MouseEvent&)> OnMouseMove;
    std::function<void(const MouseEvent&)> OnMouseUp;
    std::function<void()> OnClick;
    // The wheel turned while the window had the focus; without a handler
    // the turn goes on to the parent window.
    std::function<void(const WheelEvent&)> OnMouseWheel;
    // The user moved the window by dragging it (by a control that drags the
    // form, or by the background) and let go.
    std::function<void()> OnMovedByDrag;

    // A message of the program's own protocol reached the window (another
    // program or thread posted it); true when handled.
    std::function<bool(const AppMessage&)> OnAppMessage;
    // A WM_TIMER with an identifier none of the host's timers has: a timer
    // that code outside the layer set on the window with an identifier of
    // its own. True when handled.
    std::function<bool(std::uintptr_t id)> OnForeignTimer;

protected:
    Host();
    // Creates the window; `this` travels in lpCreateParams.
    void CreateHandle(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                      const Rect& bounds, std::wstring_view title);
    // Detaches the object from its window and destroys controls, then the
    // window. The most-derived class of the layer calls it in its
    // destructor, before any part of the object is gone.
    void DestroyHandle() noexcept;

    // One message; nullopt leaves it to DefWindowProc.
    virtual std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class ChildWindow;
    friend class Control;
    friend class NativeControl;
    friend class Timer;

    void CheckNewName(const std::string& name) const;
    void Adopt(std::unique_ptr<Control> control, const Rect& bounds);
    void ControlHidden(Control& control);
    void ControlHintChanged(Control& control);
    std::vector<Control*>& SiblingsOf(Control& control);
    void Realign(Control* parent);
    void PaintTree(Canvas& canvas, Control& control, const Rect& area, Point origin);
    Control* ControlAt(const std::vector<Control*>& level, Point point) const;

    void ButtonDown(MouseButton button, Point point, WPARAM keys, bool doubleClick);
    void ButtonUp(MouseButton button, Point point, WPARAM keys);
    void MouseMoved(Point point, WPARAM keys);
    void SetHover(Control* control);
    void EndMouseCapture();
    MouseEvent MakeEvent(MouseButton button, Point point, WPARAM keys, const Control* target) const;
    std::optional<LRESULT> ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> HandleMenuItemMessage(UINT message, LPARAM lParam);

    win::UniqueWindow m_window;
    std::vector<std::unique_ptr<Component>> m_components;  // owns controls, timers, menus
    std::vector<Control*> m_controls;
    std::vector<Timer*> m_timers;  // index + 1 is the WM_TIMER id
    int m_nextChildId = 100;       // control identifiers of native children
    FontCache m_fonts;
    Font m_font;
    TColor m_color = clBtnFace;
    bool m_dragByBackground = false;

    // Pointer state.
    Control* m_hover = nullptr;
    Control* m_pressed = nullptr;  // the control that took a button press
    bool m_backgroundPressed = false;
    bool m_trackingLeave = false;
    bool m_dragging = false;
    POINT m_dragStart{};
    RECT m_dragWindow{};

    std::unique_ptr<HintTool> m_hints;
};

}  // namespace platform::ui
