#pragma once
// The 16 × 16 pictures of the alarm button of a note window: one per alarm
// kind, and the no-alarm picture (TImage_AlarmX), drawn in code. The
// corner colour (fuchsia) is left out where a button draws them.
#include <optional>

#include "planner/notes/NoteAlarmEditor.h"
#include "platform/ui/Picture.h"

namespace planner::notes {

platform::ui::Picture AlarmPicture(std::optional<AlarmKind> kind);

}  // namespace planner::notes
