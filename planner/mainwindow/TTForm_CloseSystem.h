#pragma once
// The close dialog: asks at the bottom right of the screen whether the
// program should end. "O" asks the main window to end it, "X" cancels.
// Resting the pointer on "進階 >>" reveals a box that forces the end without
// saving the notes still being edited; every showing starts with that part
// hidden and the box clear.
#include <functional>

#include "platform/ui/Form.h"

namespace platform::ui {
class Control;
class Label;
class SpeedButton;
}  // namespace platform::ui

namespace planner::mainwindow {

class TTForm_CloseSystem : public platform::ui::Form {
public:
    TTForm_CloseSystem();

    // "O": force is whether the box is ticked. The dialog stays on the
    // screen: the main window closes it, or leaves it showing while it tells
    // the user why the program keeps running.
    std::function<void(bool force)> OnExitRequested;

    bool AdvancedShown() const;
    bool ForceChecked() const;

private:
    void FormShow();
    void TSpeedButton_ExitClick();
    void TSpeedButton_CancelClick();
    void TRzLabel_AdvancedMouseEnter();

    // The controls, owned by the form.
    platform::ui::Label* m_advanced;
    platform::ui::Control* m_force;  // the check box
    platform::ui::SpeedButton* m_exit;
    platform::ui::SpeedButton* m_cancel;
};

}  // namespace planner::mainwindow
