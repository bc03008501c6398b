#pragma once
// Weeks of the summary memos: the ISO 8601 week number of a date, the key
// under which the week memo of a date is stored, and the week of the month
// that the memo titles show.
#include "planner/calendar/CalendarMath.h"

namespace planner::calendar {

// ISO 8601 week number (weeks begin on Monday; week 1 holds the year's
// first Thursday), 1..53. Only the number: the first days of January may lie
// in week 52 or 53 of the year before, the last days of December in week 1.
int IsoWeekNumber(const Date& date);

// The week memo's row: the week number and the year it is filed under.
struct WeekMemoKeyOf {
    int Year = 0;
    int Week = 0;
    bool operator==(const WeekMemoKeyOf&) const = default;
};
// The ISO week number with the year of the date, corrected at the two ends
// of the year: 1 to 6 January in the last week of the year before file
// under that year, 26 to 31 December in week 1 of the next year under the
// next year. So a week that spans New Year has one memo.
WeekMemoKeyOf WeekMemoKey(const Date& date);

// The week of the month, 1 for the days up to the month's first Sunday,
// then one more after each Sunday.
int WeekOfMonth(const Date& date);

}  // namespace planner::calendar
