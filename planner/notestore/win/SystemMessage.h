#pragma once
// The plain system message box, used only before the main window exists and
// while a missing note database is being replaced.
#include <string>
#include <string_view>

#include "planner/notestore/NoteDatabase.h"

namespace notestore {

// Shows `text` with an OK button, captioned with the application title.
void ShowSystemMessage(std::string_view caption, std::string_view text);

// A Notifier for OpenOrRecoverDatabase that shows each message that way.
Notifier SystemMessageNotifier(std::string caption = "Dorvel");

}  // namespace notestore
