/*
 * Computes ISO 8601 week numbers from the day of the year and the weekday, which runs 1 for Monday
 * to 7 for Sunday as DayOfTheWeek gives it. The week memo key is derived by checking the
 * neighbouring year's boundary day. The week of the month is counted from the weekday of the 1st.
 */
#include "planner/calendar/WeekNumbers.h"

namespace planner::calendar {

namespace {

// Day of the year, 1 for 1 January.
int DayOfYear(const Date& date) {
    int days = date.Day;
    for (int month = 1; month < date.Month; ++month) days += DaysInAMonth(date.Year, month);
    return days;
}

// 53 when the year begins on a Thursday, or on a Wednesday in a leap year.
int IsoWeeksInYear(int year) {
    const int first = DayOfTheWeek({year, 1, 1});
    return first == 4 || (first == 3 && IsLeapYear(year)) ? 53 : 52;
}

}  // namespace

int IsoWeekNumber(const Date& date) {
    // For 1 January 2023, a Sunday: (1 - 7 + 10) / 7 = 0, so the date takes the 52 weeks of 2022.
    const int week = (DayOfYear(date) - DayOfTheWeek(date) + 10) / 7;
    if (week < 1) return IsoWeeksInYear(date.Year - 1);
    if (week > IsoWeeksInYear(date.Year)) return 1;
    return week;
}

WeekMemoKeyOf WeekMemoKey(const Date& date) {
    const int week = IsoWeekNumber(date);
    int year = date.Year;
    if (date.Month == 1 && date.Day <= 6) {
        if (IsoWeekNumber({date.Year - 1, 12, 31}) == week && week != 1) year = date.Year - 1;
    } else if (date.Month == 12 && date.Day > 25) {
        if (IsoWeekNumber({date.Year + 1, 1, 1}) == week && week < 52) year = date.Year + 1;
    }
    return {year, week};
}

int WeekOfMonth(const Date& date) {
    const int first = DayOfTheWeek({date.Year, date.Month, 1});
    if (date.Day <= 8 - first) return 1;
    return (date.Day + first - 9) / 7 + 2;
}

}  // namespace planner::calendar
