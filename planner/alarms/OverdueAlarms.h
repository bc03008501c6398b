#pragma once
// The overdue alarms: those that fell due since the previous check and were
// never dismissed (the program was closed, or nobody answered a ring). The
// check window (previous date and time, and this check's time) moves on
// only when the list is empty, so each overdue alarm shows at one start and
// stays listed while the user works through it. The overdue window owns one
// of these for the program's run; the clock is passed in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planner/alarms/AlarmScheduler.h"

namespace platform::db {
class Database;
}

namespace planner::alarms {

struct CheckWindow {
    std::string PreviousDate;  // "yyyy/m/d", as stored
    std::string PreviousTime;  // "hh:nn", as stored
    std::string Today;         // "yyyy/m/d" of this check
    std::string CurrentTime;   // "hh:nn" of this check
};

struct OverdueAlarm {
    std::string Key;   // NoteKey
    std::string Kind;  // Alarm_Type
    std::string Date;  // Alarm_Date
    std::string Time;  // Alarm_Time
    std::string Text;  // the note's text, decoded
};

class OverdueAlarms {
public:
    // FindOverdueAlarms's reads. With `listEmpty` (or before the first
    // check) the window moves on: the system row's previous check is read,
    // this check written in its place, and both held. Then the live, armed
    // alarms in the held window, newest day first and by time within a day.
    // Failures are raised (platform::db::DbError).
    std::vector<OverdueAlarm> Find(platform::db::Database& db, const WallClock& now,
                                   bool listEmpty);

    const std::optional<CheckWindow>& Window() const noexcept { return m_window; }
    // "　" previous date " " previous time "　關閉後，過期鬧鈴清單".
    std::string Title() const;

private:
    std::optional<CheckWindow> m_window;
};

// How many characters of a note's text the overdue list's text column
// shows: (list width − the column's start + 4) / 6, none when that is not
// positive.
size_t OverdueTextLength(int listWidth, int columnStart);
// The first `count` characters (code points) of UTF-8 text.
std::string FirstCharacters(std::string_view utf8, size_t count);

}  // namespace planner::alarms
