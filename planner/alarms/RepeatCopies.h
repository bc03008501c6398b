#pragma once
// The repeat copies of a note with a repeating alarm: repetition is not
// stored as a rule; saving writes dated copies of the note, each with its
// own alarm, up to the plan's limit date.
#include <string_view>
#include <vector>

#include "planner/alarms/RepeatPlan.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteRecord.h"

namespace platform::db {
class Database;
}

namespace planner::alarms {

struct RepeatDates {
    CalendarDay Note;    // the copy's day
    CalendarDay Alarm;   // the copy's alarm day
    bool Valid = false;  // both are days of the calendar
};

// Copy k (1, 2, ...) of a note of day `note` whose alarm lies on `alarm`,
// every `step` units. Days and weeks move both dates by the same number of
// days (the distance between them stays); months and years keep the note's
// day of the month and put the alarm on the copy's day, and a month or year
// without that day (31 April, 29 February) makes the step invalid.
RepeatDates RepeatStep(const CalendarDay& note, const CalendarDay& alarm, RepeatUnit unit, int step,
                       int k);

struct RepeatCopiesResult {
    std::vector<notestore::NoteKey> Written;  // in date order
    int Abandoned = 0;                        // copies that failed and left nothing
};

// GenerateRepeatCopies: for the note just saved (`note`: its key, plain
// text and alarm as stored), one copy per step up to the plan's limit,
// except steps without a valid day and copies whose alarm day is an
// exception date. Each copy is one unit: its row (the next Build_ID of its
// day, the note's text followed by where it came from and the plan's
// summary, no photo) and, for a music alarm, the music file copied into
// its folder (through a scratch name moved into place before the row is
// committed: a kill leaves the file whole or absent). A copy that fails
// leaves nothing and the next step goes on.
// Copies are not armed today: the table takes them on their alarm day.
RepeatCopiesResult GenerateRepeatCopies(platform::db::Database& db, std::string_view programFolder,
                                        const notestore::NoteRecord& note, const RepeatPlan& plan);

}  // namespace planner::alarms
