/*
 * Wraps the lunar library's two lookups for a date. Each Big5 result is copied into a UTF-8 string
 * at once, and the lookups are combined into the calendar's labels through MakeLunarLabels.
 */
#include "planner/calendar/LunarTexts.h"

#include <cstdint>

#include "lunar/Lunavi.h"
#include "platform/text/Big5.h"

namespace planner::calendar {

namespace {

// The library's result belongs to it: copy it at once.
std::string Copied(const char* big5) {
    return big5 != nullptr ? platform::text::FromBig5(big5) : std::string();
}

}  // namespace

std::string LunarHolidayText(const Date& date) {
    // An invalid date returns an empty text without calling the library, so DateValueOf and the
    // 16-bit casts only ever see real dates.
    if (!IsValidDate(date)) {
        return {};
    }
    return Copied(GetLunarHolDay(DateValueOf(date)));
}

std::string LunarYearText(const Date& date) {
    if (!IsValidDate(date)) {
        return {};
    }
    return Copied(FormatLunarYear(static_cast<std::uint16_t>(date.Year),
                                  static_cast<std::uint16_t>(date.Month),
                                  static_cast<std::uint16_t>(date.Day)));
}

LunarLabels LunarLabelsOf(const Date& date) {
    const std::string holText = LunarHolidayText(date);
    // The holiday text is fetched once and used both raw and as the cell text, so the labels agree
    // with what a day cell shows.
    return MakeLunarLabels(LunarYearText(date), holText, LunarCellText(holText));
}

}  // namespace planner::calendar
