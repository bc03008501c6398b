#pragma once
// Whether today's and the recent note list show on the desktop at start:
// the two ticks of the tray menu, stored in the system row.
#include "platform/db/Database.h"

namespace planner::mainwindow {

enum class DesktopList { Today, Recent };

// The stored tick (ShowMinNoteList / ShowRecentNoteList); non-zero is on.
bool ReadStartupList(platform::db::Database& db, DesktopList list);
void WriteStartupList(platform::db::Database& db, DesktopList list, bool shown);

}  // namespace planner::mainwindow
