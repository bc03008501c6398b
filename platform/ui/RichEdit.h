#pragma once
// A rich edit used as a plain-text editor (a note's or a memo's text), a
// real child window: no formatting, one font and one text colour for the
// whole text, a vertical scroll bar, no border, word wrap on or off,
// addresses in the text shown as links. Texts are UTF-8 with lines
// separated by "\r\n", the form the program stores. The control holds any
// length the program gives it; what may be stored is for its owner to check,
// so nothing is ever cut here.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Events.h"
#include "platform/ui/Font.h"
#include "platform/ui/NativeControl.h"

namespace platform::ui {

class RichEdit : public NativeControl {
public:
    RichEdit(Host& host, Control* parent, std::string name);

    // The font of the whole text (name, size, style, colour and charset).
    void SetFont(const Font& font);
    const Font& GetFont() const noexcept { return m_font; }
    void SetFontColor(TColor color);
    TColor Color() const noexcept { return m_color; }
    void SetColor(TColor color);

    // The whole text with "\r\n" between lines; soft line breaks of word
    // wrap never appear in it.
    std::string Text() const;
    // Replaces the whole text ("\n" or "\r\n" between lines) and empties the
    // undo buffer.
    void SetText(std::string_view text);
    // Characters in the text (a line break counts one).
    size_t TextLength() const;

    bool WordWrap() const noexcept { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);

    // Addresses (http://, www., mailto:, ...) in the text become links; a
    // click on one runs OnLink with its text.
    bool DetectLinks() const noexcept { return m_detectLinks; }
    void SetDetectLinks(bool detect);

    bool ReadOnly() const noexcept { return m_readOnly; }
    void SetReadOnly(bool readOnly);

    // What typing at the caret does: replaces the selection with `text`
    // (undoable). Tests act through it.
    void Type(std::string_view text);
    void SelectAll();
    void Select(size_t start, size_t end);
    std::string SelectedText() const;

    // The editing commands of the context menu.
    void Cut();
    void Copy();
    void Paste();
    void Undo();
    bool CanUndo() const;
    bool CanPaste() const;
    bool HasSelection() const;

    void Focus();
    bool Focused() const;

    // The text changed, by the user or by the program.
    std::function<void()> OnChange;
    // A key went down while the editor had the focus; setting `handled`
    // keeps the editor from acting on it (and on the character it makes).
    std::function<void(KeyEvent&)> OnKeyDown;
    // The right button or the menu key asks for a context menu at a screen
    // point.
    std::function<void(Point screen)> OnContextMenu;
    // A link was clicked.
    std::function<void(const std::string& link)> OnLink;

protected:
    std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::optional<LRESULT> HandleReflected(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyCharFormat();
    std::wstring TextRange(long first, long last) const;

    Font m_font;
    TColor m_color = clWindow;
    bool m_wordWrap = true;
    bool m_detectLinks = false;
    bool m_readOnly = false;
    bool m_swallowChar = false;  // the key went to OnKeyDown: drop its character
};

}  // namespace platform::ui
