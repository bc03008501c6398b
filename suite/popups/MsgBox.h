#pragma once
// The suite's message box: a modal, stay-on-top rounded box with the
// message and "OK", or "OK" and "NO".
#include <string_view>

#include "platform/ui/Form.h"

namespace platform::ui {
class Label;
class Shape;
class SpeedButton;
}  // namespace platform::ui

namespace suite {

class TTForm_MsgBox : public platform::ui::Form {
public:
    TTForm_MsgBox();

    // Shows `text` (also the label's hint) on a shape filled with `colour`,
    // centred on `owner` (the screen without one), and waits for the answer.
    // buttons 2 shows "OK" and "NO", any other value the single "OK".
    // Returns 1 for the single "OK", 2 for "OK" of the pair, 0 for "NO" or
    // any other close (Esc). While the box already shows, a second call
    // returns 0 at once.
    int ShowMessageBox(std::string_view text, int buttons, const platform::ui::Form* owner,
                       platform::ui::TColor colour);

private:
    void TSpeedButton_OKClick();
    void TSpeedButton_NOClick();

    // The controls, owned by the form.
    platform::ui::Shape* m_back;
    platform::ui::Label* m_message;
    platform::ui::SpeedButton* m_ok;
    platform::ui::SpeedButton* m_no;
    int m_buttons = 1;
};

}  // namespace suite
