#pragma once
// The lunar texts of a date as the calendar shows them, from Lunavi.dll
// (imported by ordinal at load time) and turned from Big5 into UTF-8.
#include <string>

#include "planner/calendar/CalendarMath.h"

namespace planner::calendar {

// GetLunarHolDay: a solar-term name ("清 明") or the lunar month and day
// (正月初一); empty for a date the library does not answer for.
std::string LunarHolidayText(const Date& date);

// FormatLunarYear: the year text of the lunar year the date falls in
// (庚辰 (龍)年).
std::string LunarYearText(const Date& date);

// The lunar labels of a date (see MakeLunarLabels).
LunarLabels LunarLabelsOf(const Date& date);

}  // namespace planner::calendar
