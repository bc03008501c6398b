#pragma once
// A drop-down list (a combo box whose text is always one of its items), a
// real child window. Items are UTF-8 texts; ItemIndex is -1 with nothing
// chosen. OnChange runs when the user picks an item, not when the program
// sets ItemIndex, as the class library's combo box behaves.
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/NativeControl.h"

namespace platform::ui {

class ComboBox : public NativeControl {
public:
    ComboBox(Host& host, Control* parent, std::string name);

    void SetFont(const Font& font);

    void Clear();
    void AddItem(std::string_view text);
    int Count() const;
    std::string Item(int index) const;

    int ItemIndex() const;
    // Selects an item (-1 for none; an index outside the list selects none).
    void SetItemIndex(int index);

    // What the user's pick does: selects the item and runs OnChange. Tests
    // act through it.
    void Pick(int index);

    std::function<void()> OnChange;

protected:
    std::optional<LRESULT> HandleReflected(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace platform::ui
