#pragma once
// A form that the user sizes: a title bar with the system menu and a
// sizing frame (a viewer). The form's bounds are then its outer frame's.
namespace platform::ui {

class Form;

void GiveSizingFrame(Form& form);

}  // namespace platform::ui
