// The calendar's arithmetic: weekdays and month layouts, the grid, stepping,
// and the lunar label rules over the lunar library's own texts.
#include <gtest/gtest.h>

#include <string>

#include "lunar/LunarText.h"
#include "planner/calendar/CalendarMath.h"
#include "platform/text/Big5.h"

namespace planner::calendar {
namespace {

// Holiday or solar-term text of a date, looked up by its date value and converted from the
// library's Big5 so it compares with the literals in the cases below.
std::string HolText(const Date& date) {
    return platform::text::FromBig5(lunar::HolidayTextOfDateValue(DateValueOf(date)));
}

// Lunar year text of a date; this library call takes the year, month and day themselves rather
// than a date value.
std::string YearText(const Date& date) {
    return platform::text::FromBig5(lunar::LunarYearTextOfDate(date.Year, date.Month, date.Day));
}

TEST(CalendarDatesTest, WeekdaysAndDateValuesAdvanceByOneEveryDay) {
    EXPECT_EQ(DayOfTheWeek({1912, 1, 1}), 1);  // Monday
    EXPECT_EQ(DayOfTheWeek({2000, 1, 1}), 6);  // Saturday
    EXPECT_EQ(DayOfTheWeek({2023, 1, 1}), 7);  // Sunday
    EXPECT_EQ(DateValueOf({1899, 12, 30}), 0.0);
    EXPECT_EQ(DateValueOf({2000, 1, 1}), 36526.0);

    // The walk below checks each following day against a running weekday and value, so any gap or
    // repeat in NextDay, DayOfTheWeek or DateValueOf fails at the first wrong date.
    int weekday = DayOfTheWeek({kMinYear, 1, 1});
    double value = DateValueOf({kMinYear, 1, 1});
    int days = 0;
    for (Date date{kMinYear, 1, 1}; date != Date{kMaxYear, 12, 31};) {
        // NextDay takes the day to keep as its second argument; passing the date's own day makes
        // it a plain one-day step.
        date = NextDay(date, date.Day);
        ++days;
        // Weekdays run 1 (Monday) to 7 (Sunday): 7 % 7 + 1 wraps Sunday back to Monday.
        weekday = weekday % 7 + 1;
        value += 1;
        ASSERT_TRUE(IsInRange(date));
        ASSERT_EQ(DayOfTheWeek(date), weekday) << date.Year << "-" << date.Month << "-" << date.Day;
        ASSERT_EQ(DateValueOf(date), value);
    }
    // days counts steps between the first and last day, so days + 1 days are covered; that must
    // equal the value difference between 1912-01-01 and 2051-01-01.
    EXPECT_EQ(days + 1, static_cast<int>(DateValueOf({2051, 1, 1}) - DateValueOf({1912, 1, 1})));
    EXPECT_EQ(DayOfTheWeek({kMaxYear, 12, 31}), 6);
}

TEST(CalendarDatesTest, MonthLengthsAndValidity) {
    EXPECT_EQ(DaysInAMonth(2023, 2), 28);
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_EQ(DaysInAMonth(2000, 2), 29);
    EXPECT_EQ(DaysInAMonth(1900, 2), 28);
    EXPECT_EQ(DaysInAMonth(2023, 13), 0);
    EXPECT_FALSE(IsValidDate({2023, 2, 29}));
    EXPECT_FALSE(IsValidDate({2023, 0, 1}));
    EXPECT_TRUE(IsValidDate({2024, 2, 29}));
    EXPECT_FALSE(IsInRange({1911, 12, 31}));
    EXPECT_FALSE(IsInRange({2051, 1, 1}));
    // ClampDay pulls a day into 1..the month's length: 31 becomes 28 in February 2023, and 0
    // becomes 1.
    EXPECT_EQ(ClampDay(2023, 2, 31), 28);
    EXPECT_EQ(ClampDay(2023, 2, 0), 1);
}

// Cells are numbered 0..41 from Monday of the first row; first is the cell of day 1 and lastFilled
// the cell of the month's last day.
TEST(CalendarLayoutTest, FirstDayDecidesTheCells) {
    struct Case {
        Date month;
        int first;
        int lastFilled;
    };
    const Case cases[] = {
        {{2024, 1, 1}, 0, 30},  // starts on a Monday: cell 0
        {{2023, 1, 1}, 6, 36},  // starts on a Sunday: cells 0 to 5 empty
        {{2010, 2, 1}, 0, 27},  // 28 days from a Monday: the last two rows empty
        {{2020, 8, 1}, 5, 35},  // Saturday, 31 days: the sixth row used
    };
    for (const Case& c : cases) {
        const MonthLayout layout = MonthLayout::Of(c.month.Year, c.month.Month);
        EXPECT_EQ(layout.FirstIndex, c.first) << c.month.Year << "-" << c.month.Month;
        for (int i = 0; i < kDayCells; ++i) {
            // For January 2023 (first 6), cell 36 gives 36 - 6 + 1 = 31 and cell 37 gives 0.
            const int expected = i < c.first || i > c.lastFilled ? 0 : i - c.first + 1;
            EXPECT_EQ(layout.DayAt(i), expected) << "cell " << i;
            if (expected != 0) {
                EXPECT_EQ(layout.IndexOf(expected), i);
            }
        }
    }
    // Days outside the month give index -1, and a cell past 41 gives day 0.
    EXPECT_EQ(MonthLayout::Of(2023, 1).IndexOf(0), -1);
    EXPECT_EQ(MonthLayout::Of(2023, 1).IndexOf(32), -1);
    EXPECT_EQ(MonthLayout::Of(2023, 1).DayAt(42), 0);
}

// The two sizes are the day page's 348x293 and the year page's 227x241 panels.
TEST(CalendarLayoutTest, DayPageAndYearPageGeometry) {
    const GridGeometry day = GridGeometry::Of(348, 293);
    EXPECT_EQ(day.CellWidth, 48);
    EXPECT_EQ(day.CellHeight, 36);
    EXPECT_EQ(day.TitleCell(0), (CellRect{3, 33, 48, 36}));
    EXPECT_EQ(day.TitleCell(6).Left, 297);
    EXPECT_EQ(day.DayCell(0), (CellRect{3, 70, 48, 36}));
    // Rows and columns step one pixel more than the cell size: 36 + 1 down, 48 + 1 across.
    EXPECT_EQ(day.DayCell(7).Top - day.DayCell(0).Top, 37);
    EXPECT_EQ(day.DayCell(8).Left - day.DayCell(7).Left, 49);
    const CellRect last = day.DayCell(41);
    EXPECT_LE(last.Left + last.Width, 348);
    EXPECT_LE(last.Top + last.Height, 293);

    const GridGeometry year = GridGeometry::Of(227, 241);
    EXPECT_EQ(year.CellWidth, 31);
    EXPECT_EQ(year.CellHeight, 29);
    EXPECT_EQ(year.TitleCell(0), (CellRect{2, 31, 31, 29}));
    EXPECT_EQ(year.DayCell(0).Top, 61);
    const CellRect yearLast = year.DayCell(41);
    EXPECT_LE(yearLast.Left + yearLast.Width, 227);
    EXPECT_LE(yearLast.Top + yearLast.Height, 241);

    // The column test also takes day cell indexes past the first row: 5 and 13 count as weekend,
    // 11 does not.
    EXPECT_TRUE(IsWeekendColumn(5));
    EXPECT_TRUE(IsWeekendColumn(13));
    EXPECT_FALSE(IsWeekendColumn(11));
    EXPECT_EQ(WeekTitle(0), "一");
    EXPECT_EQ(WeekTitle(6), "日");
}

// Every expected value matches (total - size) / 2 + 1 with C++ integer division, e.g. (48 - 20) /
// 2 + 1 = 15; the three-argument form subtracts both sizes, (20 - 17 - 12) / 2 + 1 = -3.
TEST(CalendarLayoutTest, CentringTruncatesTowardZero) {
    EXPECT_EQ(CentringOffset(48, 20), 15);
    EXPECT_EQ(CentringOffset(48, 21), 14);
    EXPECT_EQ(CentringOffset(10, 17), -2);  // -7 / 2 is -3
    EXPECT_EQ(CentringOffset(36, 17, 12), 4);
    EXPECT_EQ(CentringOffset(20, 17, 12), -3);
}

// Each step receives the day to keep and clamps it to the target month, so 31 March back one month
// lands on 28 or 29 February; at the ends of the supported years the date comes back unchanged.
TEST(CalendarSteppingTest, TheDayIsClampedToTheTargetMonth) {
    struct Case {
        const char* step;
        Date (*fn)(const Date&, int);
        Date from;
        int day;
        Date to;
    };
    const Case cases[] = {
        {"PreviousMonth", PreviousMonth, {2023, 3, 31}, 31, {2023, 2, 28}},
        {"PreviousMonth", PreviousMonth, {2024, 3, 31}, 31, {2024, 2, 29}},
        {"PreviousMonth", PreviousMonth, {2023, 1, 15}, 15, {2022, 12, 15}},
        {"NextMonth", NextMonth, {2023, 1, 31}, 31, {2023, 2, 28}},
        {"NextMonth", NextMonth, {2023, 12, 31}, 31, {2024, 1, 31}},
        {"PreviousYear", PreviousYear, {2024, 2, 29}, 29, {2023, 2, 28}},
        {"NextYear", NextYear, {2023, 6, 10}, 10, {2024, 6, 10}},
        {"PreviousDay", PreviousDay, {2023, 3, 1}, 1, {2023, 2, 28}},
        {"PreviousDay", PreviousDay, {2023, 1, 1}, 1, {2022, 12, 31}},
        {"PreviousDay", PreviousDay, {2023, 5, 20}, 20, {2023, 5, 19}},
        {"NextDay", NextDay, {2023, 12, 31}, 31, {2024, 1, 1}},
        {"NextDay", NextDay, {2024, 2, 28}, 28, {2024, 2, 29}},
        {"NextDay", NextDay, {2023, 2, 28}, 28, {2023, 3, 1}},
        // Outside the calendar's years nothing moves.
        {"PreviousYear", PreviousYear, {1912, 5, 5}, 5, {1912, 5, 5}},
        {"NextYear", NextYear, {2050, 5, 5}, 5, {2050, 5, 5}},
        {"PreviousMonth", PreviousMonth, {1912, 1, 9}, 9, {1912, 1, 9}},
        {"NextMonth", NextMonth, {2050, 12, 9}, 9, {2050, 12, 9}},
        {"PreviousDay", PreviousDay, {1912, 1, 1}, 1, {1912, 1, 1}},
        {"NextDay", NextDay, {2050, 12, 31}, 31, {2050, 12, 31}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fn(c.from, c.day), c.to)
            << c.step << " from " << c.from.Year << "-" << c.from.Month << "-" << c.from.Day;
    }
}

// Walks NextMonth from the first supported January until it stops moving, then takes as many
// PreviousMonth steps back; day 15 exists in every month, so clamping never shifts the end point.
TEST(CalendarSteppingTest, EveryMonthForwardAndBackEndsWhereItStarted) {
    const Date start{kMinYear, 1, 15};
    Date date = start;
    int steps = 0;
    for (Date next = NextMonth(date, date.Day); next != date; next = NextMonth(date, date.Day)) {
        ASSERT_EQ(next.Month, date.Month % 12 + 1);
        date = next;
        ++steps;
    }
    // (2050 - 1912 + 1) * 12 - 1 = 1667 steps: every month after the first.
    EXPECT_EQ(steps, (kMaxYear - kMinYear + 1) * 12 - 1);
    EXPECT_EQ(date, (Date{kMaxYear, 12, 15}));
    for (int i = 0; i < steps; ++i) {
        date = PreviousMonth(date, date.Day);
    }
    EXPECT_EQ(date, start);

    // Then every day backwards from the last supported day, each exactly one date value below the
    // one before.
    for (date = Date{kMaxYear, 12, 31}; date != Date{kMinYear, 1, 1};) {
        const Date previous = PreviousDay(date, date.Day);
        ASSERT_EQ(DateValueOf(previous), DateValueOf(date) - 1);
        date = previous;
    }
}

// Each case gives a holiday text as the library writes it, with the month text, cell text and
// special flag derived from it: a month's first day shows its month, with 十一 and 十二 as 11月 and
// 12月, and a solar term loses its inner blank.
TEST(CalendarLunarTextTest, MonthAndCellTextsOfTheLibrarysTexts) {
    struct Case {
        const char* hol;
        const char* month;
        const char* cell;
        bool special;
    };
    const Case cases[] = {
        {"正月初一", "正", "正月", true},      {"三月初一", "三", "三月", false},
        {"十一月初一", "十一", "11月", false}, {"十二月初一", "十二", "12月", false},
        {"十一月十五", "十一", "十五", false}, {"正月二十", "正", "二十", false},
        {"十月初十", "十", "初十", false},     {"清 明", "清明", "清明", true},
        {"冬 至", "冬至", "冬至", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LunarMonthText(c.hol), c.month) << c.hol;
        EXPECT_EQ(LunarCellText(c.hol), c.cell) << c.hol;
        EXPECT_EQ(CheckSpecialcDay(LunarCellText(c.hol)), c.special) << c.hol;
    }
    EXPECT_EQ(WithoutFirstBlank("a b c"), "ab c");
    // YearInfo drops the trailing 年, and an empty text stays empty.
    EXPECT_EQ(YearInfo("庚辰 (龍)年"), "庚辰 (龍)");
    EXPECT_EQ(YearInfo(""), "");
}

TEST(CalendarLunarTextTest, LabelsOfRealDates) {
    struct Case {
        Date date;
        const char* hol;
        const char* year;
        const char* month;
        const char* day;
        TextTone tone;
    };
    const Case cases[] = {
        // Lunar new year of 2000, a Saturday.
        {{2000, 2, 5}, "正月初一", "庚辰 (龍) 年", "正 月", "初一", TextTone::Special},
        // 立春 the day before still falls in lunar 1999.
        {{2000, 2, 4}, "立 春", "己卯 (兔) 年", "", "立春", TextTone::Special},
        // A solar term on a Wednesday: no month label.
        {{2023, 4, 5}, "清 明", "癸卯 (兔) 年", "", "清明", TextTone::Special},
        // First day of the eleventh month, a Wednesday: "11月" in the ordinary colour.
        {{2023, 12, 13}, "十一月初一", "癸卯 (兔) 年", "十一 月", "初一", TextTone::CDay},
        // The eleventh day of the eleventh month.
        {{2023, 12, 23}, "十一月十一", "癸卯 (兔) 年", "十一 月", "十一", TextTone::Week},
        {{2023, 2, 10}, "正月二十", "癸卯 (兔) 年", "正 月", "二十", TextTone::CDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hol);
        const std::string hol = HolText(c.date);
        ASSERT_EQ(hol, c.hol);
        const std::string cell = LunarCellText(hol);
        // The year label puts a blank before 年; the month label adds " 月" to the month text and is
        // empty on a solar-term day.
        const LunarLabels labels = MakeLunarLabels(YearText(c.date), hol, cell);
        EXPECT_EQ(labels.YearLabel, c.year);
        EXPECT_EQ(labels.MonthLabel, c.month);
        EXPECT_EQ(labels.DayLabel, c.day);
        EXPECT_EQ(labels.CDayInfo, c.day);
        const int index = MonthLayout::Of(c.date.Year, c.date.Month).IndexOf(c.date.Day);
        // The tone depends on the cell index: a special text stays Special even on a Saturday
        // (2000-02-05); an ordinary text in a weekend column is Week (2023-12-23, cell 26 of a
        // month starting on Friday); anything else is CDay, including 11月 on 2023-12-13.
        EXPECT_EQ(LunarTone(index, cell), c.tone);
    }
}

// ShownFill marks the cell whose day equals the shown day; a day of 0 never counts, so an empty
// cell is never Today. BaseFill drops Today to Frame when today's colour is hidden.
TEST(CalendarFillTest, CellFillsAsShownAndRepainted) {
    EXPECT_EQ(ShownFill(12, 12), Fill::Today);
    EXPECT_EQ(ShownFill(11, 12), Fill::Frame);
    EXPECT_EQ(ShownFill(0, 0), Fill::Frame);
    EXPECT_EQ(BaseFill(Fill::Today, true), Fill::Frame);
    EXPECT_EQ(BaseFill(Fill::Today, false), Fill::Today);
    EXPECT_EQ(NumberTone(5), TextTone::Week);
    EXPECT_EQ(NumberTone(4), TextTone::Day);

    struct Case {
        int day;
        bool hidden;
        bool clickSelect;
        int today;
        int selected;
        Fill fill;
    };
    const Case cases[] = {
        {12, false, true, 12, 12, Fill::Today},
        {12, false, false, 12, 12, Fill::Select},
        {12, false, true, 10, 12, Fill::Select},
        {10, false, true, 10, 12, Fill::Frame},
        {12, true, true, 12, 12, Fill::Frame},
        {0, false, true, 12, 0, Fill::Frame},  // an empty cell is never selected
    };
    // With click-select the shown day keeps Today even when it is selected, and a hidden today
    // falls to Frame; without click-select, Select wins.
    for (const Case& c : cases) {
        EXPECT_EQ(PaintFill(c.day, c.hidden, c.clickSelect, c.today, c.selected), c.fill)
            << c.day << " " << c.hidden << " " << c.clickSelect;
    }
}

}  // namespace
}  // namespace planner::calendar
