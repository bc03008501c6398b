#pragma once
// A windowless radio button: a round mark and its caption, drawn as the
// check box draws, one of a group made of the radio buttons with the same
// parent. A click checks it, clears the others of its group and runs
// OnClick (also when it was checked already, as the class library's radio
// button does); checking it from the program clears the others and runs
// nothing.
#include <string>

#include "platform/ui/CheckBox.h"

namespace platform::ui {

class RadioButton : public CheckBox {
public:
    RadioButton(Host& host, Control* parent, std::string name, std::string caption = {});

    // Checks this one and clears the others of its group; false clears it.
    void SetChecked(bool checked);
    void Click() override;

protected:
    void Paint(Canvas& canvas) override;
};

}  // namespace platform::ui
