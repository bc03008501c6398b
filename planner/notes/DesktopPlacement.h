#pragma once
// Where a stored note opens when its rectangle lies on no monitor of
// today's screen layout (a monitor unplugged, a laptop away from its dock).
#include "planner/notes/NoteRules.h"

namespace planner::notes {

// `window` moved the least so that it lies inside `area` (the nearest
// monitor's work area); a window larger than the area keeps to its top left.
Box KeepInArea(const Box& window, const Box& area);

}  // namespace planner::notes
