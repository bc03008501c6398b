#pragma once
// A list of texts, one selectable, a real child window with a vertical bar
// when the items do not fit. Items are UTF-8 texts; ItemIndex is -1 with
// nothing selected.
#include <string>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/NativeControl.h"

namespace platform::ui {

class ListBox : public NativeControl {
public:
    ListBox(Host& host, Control* parent, std::string name);

    void SetFont(const Font& font);

    void Clear();
    void AddItem(std::string_view text);
    // Removes the item at `index`; nothing for an index outside the list.
    void DeleteItem(int index);
    int Count() const;
    std::string Item(int index) const;

    int ItemIndex() const;
    // Selects an item (-1 for none; an index outside the list selects none).
    void SetItemIndex(int index);
};

}  // namespace platform::ui
