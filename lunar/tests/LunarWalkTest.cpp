// Walks every day from 1901-01-01 to 2050-12-31 and checks the rules any
// correct lunar calendar keeps, whatever its tables say.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lunar/LunarCalendar.h"
#include "lunar/LunarText.h"
#include "lunar/tests/EdgeCases.h"

namespace lunar {
namespace {

using testing::Describe;

// The walk starts from kFirstDate, whose lunar date is asserted to be day 11 of month 11 of 1900.
// Days of lunar 1900, which come before kFirstYear, are therefore visited.
TEST(LunarWalk, EveryDayKeepsTheRulesOfTheCalendar) {
    const int firstDay = DayNumber(kFirstDate);
    const int lastDay = DayNumber(kLastDate);
    GregorianDate previousDate = kFirstDate;
    LunarDate previous = *ToLunar(kFirstDate);
    ASSERT_EQ(previous, (LunarDate{1900, 11, 11}));
    int newYears = 0;
    int leapMonthsSeen = 0;
    int termDaysInMonth = 0;
    // The loop runs one day past lastDay. That extra day is the first of a month, so the check
    // that the final Gregorian month counted two term days still fires before the break.
    for (int day = firstDay + 1; day <= lastDay + 1; ++day) {
        const GregorianDate date = DateOfDayNumber(day);

        // Each Gregorian month ends with exactly its two term days counted.
        if (date.Day == 1) {
            // At this point previousDate is the last day of the Gregorian month that has just
            // ended.
            EXPECT_EQ(termDaysInMonth, 2) << Describe(previousDate);
            termDaysInMonth = 0;
        }
        if (day > lastDay) break;
        SCOPED_TRACE(Describe(date));

        const std::optional<LunarDate> lunar = ToLunar(date);
        ASSERT_TRUE(lunar.has_value());
        EXPECT_TRUE(lunar->Day >= 1 && lunar->Day <= 30);
        if (lunar->Day == 1) {
            // A month ends after 29 or 30 days, as long as the table says.
            EXPECT_TRUE(previous.Day == 29 || previous.Day == 30);
            // Months of a lunar year before kFirstYear have no table entry, so only their length
            // of 29 or 30 is checked.
            if (previous.Year >= kFirstYear) {
                const MonthLengths lengths = LunarMonthLengths(previous.Year, previous.Month);
                // The day before a month's first day is that month's last day, so it must equal
                // the table length. A leap month is checked against its own length.
                EXPECT_EQ(previous.Day, previous.LeapMonth ? lengths.LeapMonth : lengths.Month);
            }
            // A leap month directly follows the regular month of the same number in the same year,
            // and only in the year LeapMonthOf names.
            if (lunar->LeapMonth) {
                ++leapMonthsSeen;
                EXPECT_FALSE(previous.LeapMonth);
                EXPECT_EQ(lunar->Month, previous.Month);
                EXPECT_EQ(lunar->Year, previous.Year);
                EXPECT_EQ(LeapMonthOf(lunar->Year), lunar->Month);
            } else if (lunar->Month == 1) {
                ++newYears;
                EXPECT_EQ(previous.Month, 12);
                EXPECT_EQ(lunar->Year, previous.Year + 1);
            } else {
                EXPECT_EQ(lunar->Month, previous.Month + 1);
                EXPECT_EQ(lunar->Year, previous.Year);
            }
        } else {
            // On any other day only Day advances. Month, Year and the leap flag must match the day
            // before.
            LunarDate expected = previous;
            ++expected.Day;
            EXPECT_EQ(*lunar, expected);
        }

        // The year text changes exactly on new year's day.
        const bool newYearsDay = lunar->Month == 1 && lunar->Day == 1 && !lunar->LeapMonth;
        const char* yearText = LunarYearTextOfDate(date.Year, date.Month, date.Day);
        const char* previousYearText =
            LunarYearTextOfDate(previousDate.Year, previousDate.Month, previousDate.Day);
        // The text must differ from the previous day's exactly when today is new year's day, so a
        // change on any other day fails, and so does no change on that day.
        EXPECT_EQ(std::strcmp(yearText, previousYearText) != 0, newYearsDay);
        EXPECT_STREQ(yearText, LunarYearText(static_cast<unsigned>(lunar->Year)));

        // Term days sit at the table's days and name their term; other days
        // give the lunar month and day.
        const int term = SolarTermOf(date);
        // The time of 0.75 checks that a value late in the day still maps to that Gregorian date.
        const char* holiday = HolidayTextOfDateValue(testing::DateValueOf(date, 0.75));
        if (term) {
            ++termDaysInMonth;
            // The first term of a month falls before the 15th and the second after it. For
            // example, a term on 20 March gives 2 × 3 − 1 + 1 = 6.
            const int index = date.Day < 15 ? 0 : 1;
            EXPECT_EQ(term, 2 * date.Month - 1 + index);
            EXPECT_EQ(date.Day, SolarTermDay(date.Year, date.Month, index));
            EXPECT_STREQ(holiday, SolarTermName(term));
            // A leap month is a month without a principal (even) term.
            EXPECT_FALSE(lunar->LeapMonth && term % 2 == 0);
        } else {
            EXPECT_STREQ(holiday, LunarMonthDayText(lunar->Month, lunar->Day));
        }

        previous = *lunar;
        previousDate = date;
    }
    // One lunar new year is crossed for each year from kFirstYear to kLastYear. The walk's first
    // lunar new year opens kFirstYear.
    EXPECT_EQ(newYears, kLastYear - kFirstYear + 1);
    int leapYears = 0;
    // A year has at most one leap month, so the leap months seen must equal the number of years
    // with a nonzero LeapMonthOf.
    for (int year = kFirstYear; year <= kLastYear; ++year) leapYears += LeapMonthOf(year) != 0;
    EXPECT_EQ(leapMonthsSeen, leapYears);
}

TEST(LunarWalk, YearLengthsAddUpTheirMonths) {
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        int days = 0;
        int leapMonths = 0;
        for (int month = 1; month <= 12; ++month) {
            // LeapMonth holds the length of the leap month that follows this month, or 0 when
            // there is none, so it adds straight into the year's total.
            const MonthLengths lengths = LunarMonthLengths(year, month);
            EXPECT_TRUE(lengths.Month == 29 || lengths.Month == 30);
            if (lengths.LeapMonth) {
                ++leapMonths;
                EXPECT_EQ(month, LeapMonthOf(year));
            }
            days += lengths.Month + lengths.LeapMonth;
        }
        EXPECT_EQ(days, LunarYearLength(year)) << year;
        EXPECT_EQ(leapMonths, LeapMonthOf(year) ? 1 : 0) << year;
        // 12 months of 29 or 30 days, or 13.
        EXPECT_TRUE(leapMonths ? days >= 383 && days <= 385 : days >= 353 && days <= 355)
            << year << ": " << days;
    }
    // Years outside the table and month 13 report a length of 0 rather than failing.
    EXPECT_EQ(LunarYearLength(kFirstYear - 1), 0);
    EXPECT_EQ(LunarMonthLengths(kLastYear + 1, 1).Month, 0);
    EXPECT_EQ(LunarMonthLengths(2000, 13).Month, 0);
}

}  // namespace
}  // namespace lunar
