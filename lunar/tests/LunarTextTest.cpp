// The library's texts for known dates, compared as Big5 bytes with the
// system's code page 950 conversion of the expected text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "lunar/LunarText.h"
#include "lunar/tests/EdgeCases.h"

namespace lunar {
namespace {

using testing::Big5;
using testing::DateValueOf;
using testing::HexBytes;

// Each known case is checked twice: the holiday text from a date value that includes the case's
// time of day, and the year text from the Gregorian parts. Both sides go through HexBytes, so a
// mismatch is reported as bytes rather than as unreadable Big5.
TEST(LunarText, KnownDatesGiveTheirHolidayAndYearTexts) {
    for (const testing::DateCase& c : testing::kDateCases) {
        SCOPED_TRACE(testing::Describe(c.Date) + " " + c.Holiday);
        EXPECT_EQ(HexBytes(HolidayTextOfDateValue(DateValueOf(c.Date, c.TimeOfDay))),
                  HexBytes(Big5(c.Holiday)));
        // The year text takes a full date and not only a year, because the lunar year, and with it
        // the text, changes on lunar new year's day and not on 1 January.
        EXPECT_EQ(HexBytes(LunarYearTextOfDate(c.Date.Year, c.Date.Month, c.Date.Day)),
                  HexBytes(Big5(c.YearText)));
    }
}

TEST(LunarText, YearTextsFollowTheSixtyYearCycleForEveryYear) {
    for (const testing::YearCase& c : testing::kYearCases) {
        EXPECT_EQ(HexBytes(LunarYearText(c.Year)), HexBytes(Big5(c.Text))) << c.Year;
    }
    // Comparing years 0 to 119 with the year 60 later covers each place in the cycle twice. For
    // example, year 4 must give the same text as year 64.
    for (unsigned year = 0; year < 120; ++year) {
        EXPECT_STREQ(LunarYearText(year), LunarYearText(year + 60)) << year;
    }
}

TEST(LunarText, EveryMonthDayAndTermTextMatchesTheCodePage) {
    const char* months[] = {"正月", "二月", "三月", "四月", "五月",   "六月",
                            "七月", "八月", "九月", "十月", "十一月", "十二月"};
    const char* days[] = {"初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八",
                          "初九", "初十", "十一", "十二", "十三", "十四", "十五", "十六",
                          "十七", "十八", "十九", "二十", "廿一", "廿二", "廿三", "廿四",
                          "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 30; ++d) {
            // The month name and the day name are joined with no separator. For example, m = 11
            // and d = 21 joins the eleventh month name with the twenty-first day name.
            const std::string expected = std::string(months[m - 1]) + days[d - 1];
            EXPECT_EQ(HexBytes(LunarMonthDayText(m, d)), HexBytes(Big5(expected))) << expected;
        }
    }
    // Each term name is two characters with a space between them. Index t counts from the first
    // term in January, so t = 1 is the first entry.
    const char* terms[] = {"小 寒", "大 寒", "立 春", "雨 水", "驚 蟄", "春 分", "清 明", "谷 雨",
                           "立 夏", "小 滿", "芒 種", "夏 至", "小 暑", "大 暑", "立 秋", "處 暑",
                           "白 露", "秋 分", "寒 露", "霜 降", "立 冬", "小 雪", "大 雪", "冬 至"};
    for (int t = 1; t <= 24; ++t) {
        EXPECT_EQ(HexBytes(SolarTermName(t)), HexBytes(Big5(terms[t - 1]))) << terms[t - 1];
        // Stored as 8-byte entries padded with NUL bytes.
        const char* name = SolarTermName(t);
        EXPECT_EQ(name[5], '\0');
        EXPECT_EQ(name[7], '\0');
    }
}

TEST(LunarText, OutOfRangeArgumentsGiveTheEmptyString) {
    // Each range is checked just outside both ends: months 1 to 12, days 1 to 30 and terms 1 to
    // 24. A value outside gives an empty string, never a null pointer.
    EXPECT_STREQ(LunarMonthDayText(0, 1), "");
    EXPECT_STREQ(LunarMonthDayText(13, 1), "");
    EXPECT_STREQ(LunarMonthDayText(1, 0), "");
    EXPECT_STREQ(LunarMonthDayText(1, 31), "");
    EXPECT_STREQ(SolarTermName(0), "");
    EXPECT_STREQ(SolarTermName(25), "");
    for (const GregorianDate& date : testing::kUnsupportedDates) {
        EXPECT_STREQ(LunarYearTextOfDate(date.Year, date.Month, date.Day), "")
            << date.Year << "-" << date.Month << "-" << date.Day;
    }
}

TEST(LunarText, DateValuesOutsideTheTablesGiveTheEmptyString) {
    const double first = DateValueOf(kFirstDate);
    // afterLast is the start of the day after kLastDate, so the supported values form the
    // half-open range from first up to but not including afterLast.
    const double afterLast = DateValueOf(kLastDate) + 1.0;
    // The values probe a hair below the first date, whole days outside both ends, values far out
    // of range, NaN, both infinities, and the smallest positive subnormal, which lies just above
    // zero.
    const double values[] = {first - 1e-9,
                             first - 1.0,
                             afterLast,
                             afterLast + 0.5,
                             0.0,
                             -1.0,
                             -1.5e9,
                             1e300,
                             -1e300,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::denorm_min()};
    for (const double value : values) {
        EXPECT_STREQ(HolidayTextOfDateValue(value), "") << value;
    }
    EXPECT_STRNE(HolidayTextOfDateValue(first), "");
    // std::nextafter(afterLast, 0.0) is the largest double below afterLast. Together with first,
    // it pins both ends of the half-open range from the inside.
    EXPECT_STRNE(HolidayTextOfDateValue(std::nextafter(afterLast, 0.0)), "");
}

TEST(LunarText, ResultsStayValidAfterLaterCalls) {
    // A pointer returned earlier must still hold its text after later calls to both functions.
    // EXPECT_EQ compares the held pointer with the std::string copy by content.
    const char* first = HolidayTextOfDateValue(DateValueOf({2023, 1, 22}));
    const std::string copy = first;
    HolidayTextOfDateValue(DateValueOf({2023, 3, 21}));
    LunarYearText(1912);
    EXPECT_EQ(first, copy);
}

}  // namespace
}  // namespace lunar
