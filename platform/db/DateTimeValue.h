#pragma once
// The date and time texts the database holds ("yyyy/m/d", "hh:nn") as
// numbers that compare like the dates and times they name. The SQL
// functions DateValue and TimeValue of every connection use them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::db {

// "h:n", "hh:nn" or "hh:nn:ss" on the 24-hour clock -> seconds since
// midnight. Surrounding blanks are allowed; anything else is not a time.
std::optional<int32_t> TimeValue(std::string_view text);

// "y/m/d" (year 100-9999, a real day of the calendar) -> days since
// 30 December 1899, the day numbering of the Windows date type.
std::optional<int32_t> DateValue(std::string_view text);

// Days since 30 December 1899 of a calendar date (no range check).
int32_t DaySerial(int year, int month, int day);

// Number of days of the month (February by the Gregorian leap rule).
int DaysInMonth(int year, int month);

}  // namespace platform::db
