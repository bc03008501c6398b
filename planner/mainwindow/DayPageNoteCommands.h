#pragma once
// The day page's commands on its notes, added to its strip menu
// TPopupMenu_NoteList: "刪除這筆記事" (TPopupMenu_NoteListDel) and
// "標示為已完成" (TPopupMenu_NoteListFinish), acting on the selected strip
// through the shared note commands.
#include "platform/ui/Form.h"

namespace planner::mainwindow {

class DayPlanPage;
class NoteCommands;

void AddDayPageNoteCommands(platform::ui::Form& form, DayPlanPage& page, NoteCommands& commands);

}  // namespace planner::mainwindow
