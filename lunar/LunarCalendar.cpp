/*
 * Converts Gregorian dates to lunar dates and solar terms from generated tables. Every date
 * becomes a day number counted from 1970-01-01. Lunar years are decoded from a month-length word
 * and a leap-month nibble per year, and kYearStarts holds their running totals at compile time.
 * ToLunar takes the tail of lunar 1900 from fixed constants, then binary-searches kYearStarts and
 * walks the months of the found year. Solar-term days come from one byte per Gregorian month.
 */
#include "lunar/LunarCalendar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

// kMonthLengthWords, kLeapMonthNibbles and kSolarTermBytes, written by the
// astronomy generator in tools/solarterms.
#include "tools/solarterms/generated/LunarTables.h"

namespace lunar {

namespace {

constexpr int kYears = kLastYear - kFirstYear + 1;
// One length word per year, one byte holding two leap nibbles per pair of years, and twelve
// solar-term bytes per year.
static_assert(std::size(tables::kMonthLengthWords) == kYears);
static_assert(std::size(tables::kLeapMonthNibbles) == kYears / 2);
static_assert(std::size(tables::kSolarTermBytes) == kYears * 12);

// Counts from March so that a leap day ends the computed year. Each 400-year era has 146097 days.
// For example, January moves to the previous year with doy = 306 + day - 1.
constexpr int DaysFromCivil(int year, int month, int day) {
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = year - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr int kFirstDay = DaysFromCivil(kFirstDate.Year, kFirstDate.Month, kFirstDate.Day);
constexpr int kLastDay = DaysFromCivil(kLastDate.Year, kLastDate.Month, kLastDate.Day);
// Day 0 of date values.
constexpr int kDateValueEpoch = DaysFromCivil(1899, 12, 30);

// 1901-01-01 is the 11th day of the 11th month of lunar 1900; that month has
// 29 days and the 12th month 30, so lunar 1901 starts 49 days later, on
// 1901-02-19.
constexpr int kEleventhMonthDayOfFirstDate = 11;
constexpr int kDaysOfLunar1900InRange = 49;
constexpr int kTwelfthMonthStart = 19;

// An even index reads the high nibble of its pair and an odd index the low one, so index 3 reads
// the low nibble of entry 1.
constexpr int LeapOf(int index) {
    const int pair = tables::kLeapMonthNibbles[index / 2];
    return index % 2 ? pair & 0xF : pair >> 4;
}

// Bits from 15 down, one per month in calendar order, the leap month right
// after the month it follows.
constexpr int LengthOfBit(int index, int order) {
    // Order 0 reads bit 15; a year with a leap month uses 13 bits, 15 down to 3.
    return (tables::kMonthLengthWords[index] >> (15 - order)) & 1 ? 30 : 29;
}

constexpr MonthLengths LengthsOf(int index, int month) {
    const int leap = LeapOf(index);
    MonthLengths lengths;
    // Months after the leap month move down one bit. With leap 2, month 2 reads order 1, its leap
    // month order 2 and month 3 order 3.
    lengths.Month = LengthOfBit(index, leap && month > leap ? month : month - 1);
    lengths.LeapMonth = month == leap ? LengthOfBit(index, leap) : 0;
    return lengths;
}

constexpr int YearLengthOf(int index) {
    int days = 0;
    for (int month = 1; month <= 12; ++month) {
        const MonthLengths lengths = LengthsOf(index, month);
        days += lengths.Month + lengths.LeapMonth;
    }
    return days;
}

// First day of each lunar year, counted from 1901-02-19; the last entry is
// the day after lunar 2050.
constexpr std::array<int, kYears + 1> kYearStarts = [] {
    std::array<int, kYears + 1> starts{};
    // starts[0] stays 0, and each entry adds the length of the year before it.
    for (int i = 0; i < kYears; ++i) starts[i + 1] = starts[i] + YearLengthOf(i);
    return starts;
}();
// Ensures that ToLunar's search always finds a year below the end entry.
static_assert(kFirstDay + kDaysOfLunar1900InRange + kYearStarts[kYears] > kLastDay,
              "the lunar years must cover every supported date");

constexpr int DaysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leapYear ? 29 : kDays[month - 1];
}

bool IsLunarYear(int lunarYear) {
    return lunarYear >= kFirstYear && lunarYear <= kLastYear;
}

}  // namespace

int DayNumber(const GregorianDate& date) {
    return DaysFromCivil(date.Year, date.Month, date.Day);
}

GregorianDate DateOfDayNumber(int dayNumber) {
    const int z = dayNumber + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    GregorianDate date;
    date.Day = doy - (153 * mp + 2) / 5 + 1;
    date.Month = mp < 10 ? mp + 3 : mp - 9;
    date.Year = yoe + era * 400 + (date.Month <= 2);
    return date;
}

bool IsSupported(const GregorianDate& date) {
    return date.Year >= kFirstYear && date.Year <= kLastYear && date.Month >= 1 &&
           date.Month <= 12 && date.Day >= 1 && date.Day <= DaysInMonth(date.Year, date.Month);
}

std::optional<GregorianDate> DateFromDateValue(double value) {
    constexpr double kFirst = kFirstDay - kDateValueEpoch;
    // The end is exclusive, so any time of day on the last date still passes.
    constexpr double kEnd = kLastDay - kDateValueEpoch + 1;
    // Written so that NaN fails too.
    if (!(value >= kFirst && value < kEnd)) return std::nullopt;
    return DateOfDayNumber(kDateValueEpoch + static_cast<int>(std::floor(value)));
}

int SolarTermDay(int year, int month, int index) {
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) return 0;
    const int code = tables::kSolarTermBytes[(year - kFirstYear) * 12 + month - 1];
    // The high nibble counts days before the 15th and the low nibble days after it. For example,
    // 0x88 gives the 7th and the 23rd.
    return index == 0 ? 15 - (code >> 4) : 15 + (code & 0xF);
}

int SolarTermOf(const GregorianDate& date) {
    if (!IsSupported(date)) return 0;
    // The first half of the month can hold only term 0 and the second half only term 1, so a
    // single lookup decides.
    const int index = date.Day < 15 ? 0 : 1;
    if (SolarTermDay(date.Year, date.Month, index) != date.Day) return 0;
    // Month m gives terms 2m-1 and 2m, so the second term of March is 6.
    return 2 * (date.Month - 1) + 1 + index;
}

int LeapMonthOf(int lunarYear) {
    return IsLunarYear(lunarYear) ? LeapOf(lunarYear - kFirstYear) : 0;
}

MonthLengths LunarMonthLengths(int lunarYear, int month) {
    if (!IsLunarYear(lunarYear) || month < 1 || month > 12) return {};
    return LengthsOf(lunarYear - kFirstYear, month);
}

int LunarYearLength(int lunarYear) {
    return IsLunarYear(lunarYear) ? YearLengthOf(lunarYear - kFirstYear) : 0;
}

std::optional<LunarDate> ToLunar(const GregorianDate& date) {
    if (!IsSupported(date)) return std::nullopt;
    int n = DayNumber(date) - kFirstDay;
    // n is 0 to 18 in month 11, giving days 11 to 29, and 19 to 48 in month 12, giving days 1 to
    // 30.
    if (n < kDaysOfLunar1900InRange) {
        if (n < kTwelfthMonthStart)
            return LunarDate{kFirstYear - 1, 11, n + kEleventhMonthDayOfFirstDate};
        return LunarDate{kFirstYear - 1, 12, n - kTwelfthMonthStart + 1};
    }
    n -= kDaysOfLunar1900InRange;
    // upper_bound finds the first start greater than n, and one step back gives the year
    // containing n. For example, n = 0 gives index 0, lunar 1901.
    const int index = static_cast<int>(std::upper_bound(kYearStarts.begin(), kYearStarts.end(), n) -
                                       kYearStarts.begin()) -
                      1;
    n -= kYearStarts[index];
    for (int month = 1; month <= 12; ++month) {
        const MonthLengths lengths = LengthsOf(index, month);
        // Each regular month is tried before its leap month, since the leap month follows it.
        if (n < lengths.Month) return LunarDate{kFirstYear + index, month, n + 1};
        n -= lengths.Month;
        if (n < lengths.LeapMonth) return LunarDate{kFirstYear + index, month, n + 1, true};
        n -= lengths.LeapMonth;
    }
    return std::nullopt;  // not reached: kYearStarts covers the day
}

}  // namespace lunar
