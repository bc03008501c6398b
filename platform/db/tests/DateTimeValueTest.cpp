/*
 * Checks the text parsers against tables of readable and unreadable inputs, and checks day numbers
 * against the calendar. It also walks DaySerial across 2000 and 2001 to confirm that each day is
 * one more than the day before.
 */
#include <gtest/gtest.h>

#include "platform/db/DateTimeValue.h"

namespace platform::db {
namespace {

TEST(TimeValue, ReadsClockTimes) {
    struct Case {
        const char* text;
        // A negative value marks an input that must be refused.
        int seconds;  // -1: not a time
    } cases[] = {
        {"00:00", 0},       {"0:0", 0},       {"09:05", 9 * 3600 + 5 * 60},
        {"9:05", 32700},    {"23:59", 86340}, {"23:59:59", 86399},
        {" 12:30 ", 45000}, {"24:00", -1},    {"12:60", -1},
        {"12", -1},         {"12:", -1},      {":30", -1},
        {"", -1},           {"ab:cd", -1},    {"123:00", -1},
        {"12:000", -1},     {"12:30:", -1},   {"12:30pm", -1},
        {"-1:00", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = TimeValue(c.text);
        if (c.seconds < 0) {
            EXPECT_FALSE(value.has_value());
        } else {
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(*value, c.seconds);
        }
    }
}

TEST(DateValue, ReadsCalendarDates) {
    // Day numbers of the Windows date type: 1899-12-30 is 0.
    EXPECT_EQ(DateValue("1899/12/30"), 0);
    // 1899/12/30 is 0 and 12/31 is 1, so 1900/1/1 is 2.
    EXPECT_EQ(DateValue("1900/1/1"), 2);
    EXPECT_EQ(DateValue("2009/7/23"), 40017);
    EXPECT_EQ(DateValue("2009/07/23"), 40017);
    EXPECT_EQ(DateValue(" 2024/2/29 "), 45351);
    for (const char* bad :
         {"2023/2/29", "2009/13/1", "2009/0/1", "2009/1/0", "2009/4/31", "", "2009-7-23", "2009/7",
          "2009/7/23/1", "99/1/1", "20090/1/1", "2009/7/23 10:00", "abc"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateValue(bad).has_value());
    }
}

TEST(DateValue, GrowsByOneEachDay) {
    // The walk starts from DateValue and continues with DaySerial. Along the way it crosses the
    // 2000 leap day and two year ends.
    int32_t previous = *DateValue("1999/12/31");
    for (int year = 2000; year <= 2001; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                const int32_t value = DaySerial(year, month, day);
                ASSERT_EQ(value, previous + 1) << year << "/" << month << "/" << day;
                previous = value;
            }
        }
    }
}

}  // namespace
}  // namespace platform::db
