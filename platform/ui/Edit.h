#pragma once
// A plain-text edit box, a real child window: one line (Edit) or several
// (Memo). Texts are UTF-8. MaxLength limits the text as the class library's
// edits of a double-byte code page do: it counts bytes, one for an ASCII
// character and two for any other, so a limit of 24 holds 12 Chinese
// characters; typing or pasting past it keeps what fits. OnChange runs
// whenever the text changes, by the user or by the program; OnClick runs when
// the left button goes down in the box, before it takes the focus. The
// box has the system's colours until SetColors gives it its own.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/NativeControl.h"

namespace platform::ui {

class Edit : public NativeControl {
public:
    Edit(Host& host, Control* parent, std::string name);

    void SetFont(const Font& font);

    // The background and the text colour (a read-only box too).
    void SetColors(TColor background, TColor text);
    TColor Color() const noexcept { return m_background; }
    TColor FontColor() const noexcept { return m_text; }

    std::string Text() const;
    // Cut to MaxLength on a character boundary.
    void SetText(std::string_view text);

    // 0 is no limit.
    size_t MaxLength() const noexcept { return m_maxLength; }
    void SetMaxLength(size_t bytes);

    bool ReadOnly() const noexcept { return m_readOnly; }
    void SetReadOnly(bool readOnly);

    // What the user's typing at the caret does: replaces the selection with
    // `text` as a keyboard or a paste would, within MaxLength. Tests act
    // through it.
    void Type(std::string_view text);

    // The length MaxLength counts for a text.
    static size_t CountedLength(std::wstring_view text);

    std::function<void()> OnChange;
    // A key pressed in the box; `handled` keeps the box from acting on it
    // (and drops the character it would type: Enter does not beep).
    std::function<void(KeyEvent&)> OnKeyDown;
    // The right button or the menu key asks for a context menu at a screen
    // point; while set, the box's own menu never shows.
    std::function<void(Point screen)> OnContextMenu;

protected:
    // A multi-line edit (Memo) passes its own styles.
    Edit(Host& host, Control* parent, std::string name, DWORD style);

    std::wstring WideText() const;
    void SetWideText(const std::wstring& text);

    std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::optional<LRESULT> HandleReflected(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Removes what went past MaxLength: the characters before the caret
    // that were just typed or pasted.
    void KeepWithinLimit();
    bool m_swallowChar = false;  // the key went to OnKeyDown: drop its character

    TColor m_background = clWindow;
    TColor m_text = clWindowText;
    bool m_ownColors = false;
    size_t m_maxLength = 0;
    bool m_readOnly = false;
    bool m_cutting = false;  // KeepWithinLimit is changing the text
};

}  // namespace platform::ui
