#pragma once
// A top-level window of the program. The product's desktop windows are
// borderless tool windows without an owner (no task-bar button; they stay on
// the desktop while the main window hides), often stay-on-top, often with a
// colour key that makes their background fully transparent and a layered
// alpha. A form is dragged by its title or background, shown modally, or
// centred on another form.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Host.h"

namespace platform::ui {

// The window class of every form: other programs find a form of this
// program by it and its title.
inline constexpr wchar_t kFormClassName[] = L"OrvanaForm";

struct FormOptions {
    bool toolWindow = true;  // no task-bar button
    bool stayOnTop = false;
};

class Form : public Host {
public:
    // Creates the hidden window at (0, 0) with the given client size.
    Form(std::string name, Size clientSize, const FormOptions& options = {});
    ~Form() override;

    // The form's class name ("TTForm_MsgBox").
    const std::string& Name() const noexcept { return m_name; }

    std::string Caption() const;
    void SetCaption(std::string_view caption);

    // On the screen. A borderless form's bounds are its client area.
    Rect Bounds() const;
    void SetBounds(const Rect& bounds);
    void SetPosition(Point position);
    void SetClientSize(Size size);

    bool StayOnTop() const;
    void SetStayOnTop(bool stayOnTop);

    // The colour key: pixels of this colour are fully transparent.
    void SetTransparentColor(std::optional<TColor> key);
    std::optional<TColor> TransparentColor() const noexcept { return m_transparentColor; }
    // Layered alpha, 255 for opaque (the product uses 255, 200, 150, 100).
    void SetAlphaBlend(uint8_t alpha);
    uint8_t AlphaBlend() const noexcept { return m_alpha; }

    // Centres the form on `owner`'s window, or on the screen without one.
    void CentreOn(const Form* owner);

    // Showing runs OnShow first, while the form is still hidden, so that it
    // can place itself; it runs only when the form was hidden.
    void Show();
    // Shows without taking the focus from the active window.
    void ShowNoActivate();
    void Hide();
    bool Visible() const;
    // Asks OnClose what to do (hide by default); ends a modal loop.
    void Close();
    void Activate();
    bool Active() const;

    // Shows the form, disables the program's other windows and handles
    // messages until EndModal is called or the form closes; returns the
    // result given to EndModal, or 0.
    int ShowModal();
    void EndModal(int result);
    bool InModalLoop() const noexcept { return m_modal; }

    std::function<void()> OnShow;
    std::function<void()> OnHide;
    std::function<void()> OnActivate;
    std::function<void()> OnDeactivate;
    std::function<void(CloseAction&)> OnClose;
    std::function<void(KeyEvent&)> OnKeyDown;
    // A hot key registered for the window (RegisterHotKey) was pressed.
    std::function<void(int id)> OnHotKey;
    // Another program handed the window data (WM_COPYDATA); the answer goes
    // back to the sender (false without a handler).
    std::function<bool(const CopyData&)> OnCopyData;
    // Windows asks whether the session may end (log-off, shutdown); the
    // answer, true without a handler, lets it go on.
    std::function<bool()> OnQueryEndSession;
    // The session ends (true) or, after all, goes on (false).
    std::function<void(bool ending)> OnEndSession;
    // Files dropped on the window, which takes them once SetAcceptsFiles
    // is on. The drop is let go of whether or not a handler takes it.
    std::function<void(const DroppedFiles&)> OnDropFiles;
    void SetAcceptsFiles(bool accepts);

protected:
    std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyLayering();

    std::string m_name;
    std::optional<TColor> m_transparentColor;
    uint8_t m_alpha = 255;
    bool m_modal = false;
    bool m_modalDone = false;
    int m_modalResult = 0;
};

// Where a form of `size` goes when it is centred on `owner` (the screen
// without one).
Point CentredPosition(const Form* owner, Size size);

}  // namespace platform::ui
