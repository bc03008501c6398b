// The weeks of the summary memos: ISO week numbers, the week memo's key at
// both ends of the year, and the week of the month in the titles.
#include <gtest/gtest.h>

#include "planner/calendar/WeekNumbers.h"

namespace planner::calendar {
namespace {

TEST(WeekNumbersTest, WeekMemoKeysAtTheTurnOfTheYear) {
    struct Case {
        Date date;
        int isoWeek;
        WeekMemoKeyOf key;
    };
    const Case cases[] = {
        {{2021, 1, 1}, 53, {2020, 53}},  // Friday in the last week of 2020
        {{2021, 1, 3}, 53, {2020, 53}},  // the Sunday that ends it
        {{2021, 1, 4}, 1, {2021, 1}},    // the Monday after
        {{2020, 12, 31}, 53, {2020, 53}},
        {{2024, 12, 30}, 1, {2025, 1}},  // Monday in week 1 of 2025
        {{2024, 12, 29}, 52, {2024, 52}},
        {{2025, 1, 5}, 1, {2025, 1}},
        {{2023, 1, 1}, 52, {2022, 52}},  // a Sunday: week 52 of 2022
        {{2022, 1, 2}, 52, {2021, 52}},
        {{2024, 1, 1}, 1, {2024, 1}},  // the year begins on a Monday
        {{2008, 12, 29}, 1, {2009, 1}},
        {{2026, 12, 31}, 53, {2026, 53}},  // a Thursday: 2026 has 53 weeks
        {{2027, 1, 1}, 53, {2026, 53}},
        {{2024, 6, 15}, 24, {2024, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.Year << "/" << c.date.Month << "/" << c.date.Day);
        EXPECT_EQ(IsoWeekNumber(c.date), c.isoWeek);
        EXPECT_EQ(WeekMemoKey(c.date), c.key);
    }
}

// Every day of the calendar's years: the days Monday to Sunday share one
// key, and each Monday starts a later key than the week before, so a week
// that spans New Year has exactly one memo.
TEST(WeekNumbersTest, EveryWeekHasOneKeyAndKeysOnlyGrow) {
    WeekMemoKeyOf previous = WeekMemoKey({kMinYear, 1, 1});
    int previousIso = IsoWeekNumber({kMinYear, 1, 1});
    for (int year = kMinYear; year <= kMaxYear; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= DaysInAMonth(year, month); ++day) {
                const Date date{year, month, day};
                if (date == Date{kMinYear, 1, 1}) continue;
                const WeekMemoKeyOf key = WeekMemoKey(date);
                const int iso = IsoWeekNumber(date);
                SCOPED_TRACE(testing::Message() << year << "/" << month << "/" << day);
                if (DayOfTheWeek(date) != 1) {
                    ASSERT_EQ(key, previous);
                    ASSERT_EQ(iso, previousIso);
                } else {
                    ASSERT_TRUE(key.Year > previous.Year ||
                                (key.Year == previous.Year && key.Week == previous.Week + 1));
                    ASSERT_TRUE(iso == previousIso + 1 || (iso == 1 && previousIso >= 52));
                    ASSERT_EQ(key.Week, iso);
                    if (key.Year != previous.Year) {
                        ASSERT_EQ(key.Week, 1);
                    }
                }
                previous = key;
                previousIso = iso;
            }
}

TEST(WeekNumbersTest, WeekOfMonthEndsOnSundays) {
    struct Case {
        Date date;
        int week;
    };
    const Case cases[] = {
        // April 2024 begins on a Monday.
        {{2024, 4, 1}, 1},
        {{2024, 4, 7}, 1},
        {{2024, 4, 8}, 2},
        {{2024, 4, 14}, 2},
        {{2024, 4, 15}, 3},
        {{2024, 4, 30}, 5},
        // September 2024 begins on a Sunday.
        {{2024, 9, 1}, 1},
        {{2024, 9, 2}, 2},
        {{2024, 9, 8}, 2},
        {{2024, 9, 9}, 3},
        {{2024, 9, 30}, 6},
        // March 2005 begins on a Tuesday.
        {{2005, 3, 6}, 1},
        {{2005, 3, 7}, 2},
        {{2005, 3, 31}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.Year << "/" << c.date.Month << "/" << c.date.Day);
        EXPECT_EQ(WeekOfMonth(c.date), c.week);
    }
}

}  // namespace
}  // namespace planner::calendar
