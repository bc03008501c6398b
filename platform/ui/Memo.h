#pragma once
// A multi-line plain-text edit with a vertical scroll bar, a real child
// window. Its texts separate lines with "\n"; the box itself holds "\r\n",
// and MaxLength counts those two bytes for a line break, as the class
// library's memo does.
#include "platform/ui/Edit.h"

namespace platform::ui {

class Memo : public Edit {
public:
    Memo(Host& host, Control* parent, std::string name);

    std::string Text() const;
    void SetText(std::string_view text);
    void Type(std::string_view text);
};

}  // namespace platform::ui
