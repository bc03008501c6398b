#pragma once
// Gregorian dates to lunar dates and solar terms, over the library's built-in
// tables: lunar years 1901 to 2050 and Gregorian years 1901 to 2050, in China
// Standard Time (UTC+8). Pure computation, no state.
#include <optional>

namespace lunar {

inline constexpr int kFirstYear = 1901;
inline constexpr int kLastYear = 2050;

struct GregorianDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    bool operator==(const GregorianDate&) const = default;
};

struct LunarDate {
    int Year = 0;
    int Month = 0;  // 1..12; a leap month carries the number of the month it follows
    int Day = 0;    // 1..30
    bool LeapMonth = false;
    bool operator==(const LunarDate&) const = default;
};

// The dates the library answers for: 1901-01-01 to 2050-12-31.
inline constexpr GregorianDate kFirstDate{kFirstYear, 1, 1};
inline constexpr GregorianDate kLastDate{kLastYear, 12, 31};

// Days from 1970-01-01 (proleptic Gregorian), and back.
int DayNumber(const GregorianDate& date);
GregorianDate DateOfDayNumber(int dayNumber);

// True for a real calendar date between kFirstDate and kLastDate.
bool IsSupported(const GregorianDate& date);

// A date value counts days since 1899-12-30, its fraction being the time of
// day. Empty for NaN, infinities and any value outside the supported dates.
std::optional<GregorianDate> DateFromDateValue(double value);

// The day of the month of the first (index 0) and second (index 1) solar
// term of a Gregorian month; year kFirstYear..kLastYear, month 1..12.
int SolarTermDay(int year, int month, int index);

// 1..24 when the date is a solar-term day (terms 2m-1 and 2m fall in month m),
// otherwise 0, also for unsupported dates.
int SolarTermOf(const GregorianDate& date);

// The month the year's leap month follows, or 0; lunar year kFirstYear..kLastYear.
int LeapMonthOf(int lunarYear);

// Lengths of lunar month `month` of a year and of the leap month after it (0
// when it is not followed by one).
struct MonthLengths {
    int Month = 0;
    int LeapMonth = 0;
};
MonthLengths LunarMonthLengths(int lunarYear, int month);
int LunarYearLength(int lunarYear);

// The lunar date of a supported Gregorian date; empty otherwise.
std::optional<LunarDate> ToLunar(const GregorianDate& date);

}  // namespace lunar
