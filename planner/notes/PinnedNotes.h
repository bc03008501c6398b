#pragma once
// The pinned notes (Note_Flag 1) the desktop menu brings back: the periods
// of its show items, the week around a day (Monday to Sunday, across month
// and year ends), the statement of each item, and the keys it returns.
#include <string>
#include <utility>
#include <vector>

#include "planner/calendar/CalendarMath.h"

namespace platform::db {
class Database;
}

namespace planner::notes {

// TPopupMenu_ShowNote's show items.
enum class PinnedPeriod { All, Month, Week, Today };

// Monday and Sunday of the week of `today`.
std::pair<calendar::Date, calendar::Date> WeekOf(const calendar::Date& today);

// The statement of a show item for `today` (the main window's date).
std::string PinnedNotesStatement(PinnedPeriod period, const calendar::Date& today);

// At most this many keys are opened by one show item, as many as windows.
inline constexpr size_t kMaxPinnedKeys = 2048;

// The keys of every row the statement returns, in row order, collected
// before any is opened (opening a note runs statements of its own).
std::vector<std::string> ReadPinnedNoteKeys(platform::db::Database& database,
                                            const std::string& statement);

}  // namespace planner::notes
