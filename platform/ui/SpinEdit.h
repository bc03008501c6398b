#pragma once
// A spin edit: a number in an edit box with up and down arrows at its right,
// kept between MinValue and MaxValue, a real child window. The arrows, the
// Up and Down keys and the program change the value; typing does too unless
// the editor is disabled. OnChange runs whenever the value changes, also
// when the program sets it, as the class library's sample spin edit does.
#include <functional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/NativeControl.h"

namespace platform::ui {

class SpinEdit : public NativeControl {
public:
    SpinEdit(Host& host, Control* parent, std::string name);

    void SetFont(const Font& font);

    int Value() const noexcept { return m_value; }
    // Clamped to MinValue..MaxValue; runs OnChange when the value changes.
    void SetValue(int value);
    int MinValue() const noexcept { return m_min; }
    int MaxValue() const noexcept { return m_max; }
    void SetRange(int minValue, int maxValue);

    // With the editor disabled, the number cannot be typed, only stepped.
    bool EditorEnabled() const noexcept { return m_editorEnabled; }
    void SetEditorEnabled(bool enabled) { m_editorEnabled = enabled; }

    // How far one step (an arrow, Up or Down) moves the value; 1 at first.
    int Increment() const noexcept { return m_increment; }
    void SetIncrement(int increment) { m_increment = increment; }

    // What one click on an arrow does (+1 up, -1 down), by the increment.
    // Tests act through it.
    void Step(int delta);

    std::function<void()> OnChange;

protected:
    std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::optional<LRESULT> HandleReflected(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int Clamped(int value) const;
    void ShowValue();
    void PlaceArrows();

    HWND m_arrows = nullptr;  // a child of the edit: destroyed with it
    int m_value = 0;
    int m_min = 0;
    int m_max = 100;
    int m_increment = 1;
    bool m_editorEnabled = true;
    bool m_showing = false;  // the program is writing the text
};

}  // namespace platform::ui
