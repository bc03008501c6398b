// The month and year pages' texts and the year page's 29 February rule.
#include <gtest/gtest.h>

#include "planner/text/MonthPlanText.h"

namespace planner {
namespace {

TEST(MonthPlanTextTest, TitlesLabelsAndProgressTexts) {
    EXPECT_EQ(MonthYearTitleText(2005), "(94)  2005 年");
    EXPECT_EQ(YearTitleText(2005), "(94) 2005 年");
    const std::pair<int, const char*> numerals[] = {{1, "一 月"},    {9, "九 月"},    {10, "十 月"},
                                                    {11, "十一 月"}, {12, "十二 月"}, {0, ""},
                                                    {13, ""}};
    for (const auto& [month, text] : numerals) EXPECT_EQ(MonthNumeralText(month), text) << month;
    EXPECT_EQ(MonthCellLabel(15, "初六"), "15  (初六)");
    EXPECT_EQ(MonthLoadingText(2005, 3), "2005年3月記事 擷取中, 請稍候");
    EXPECT_EQ(YearLoadingText(2004), "2004 年度月曆 正在處理中, 請稍候");
}

TEST(MonthPlanTextTest, RowColumnsKeepTheirWidth) {
    EXPECT_EQ(MonthRowTimeText("09:30", "10:00"), "09:30-");
    EXPECT_EQ(MonthRowTimeText("9:5", "10:00"), "9:5-10");
    EXPECT_EQ(MonthRowTextColumns(133, 36), 16);
    EXPECT_EQ(MonthRowTextColumns(30, 36), 0);
    // Two columns for a character outside ASCII; the first line only; no
    // sequence cut in half.
    EXPECT_EQ(CutToColumns("會議ab", 5), "會議a");
    EXPECT_EQ(CutToColumns("會議ab", 3), "會");
    EXPECT_EQ(CutToColumns("第一行\r\n第二行", 16), "第一行");
    EXPECT_EQ(CutToColumns("abc", 0), "");
    EXPECT_EQ(CutToColumns("a\xE6\x9C", 8), "a");  // a broken last sequence is left out
}

TEST(MonthPlanTextTest, TwentyNinthOfFebruaryBecomesTwentyEighthOnAnotherYear) {
    struct Case {
        int shown, next, month, day, expected;
    } const cases[] = {
        {2004, 2005, 2, 29, 28},  // the year has no 29 February
        {2004, 2008, 2, 29, 28},  // another leap year: still 28
        {2004, 2004, 2, 29, 29},  // the same year keeps it
        {2004, 2005, 3, 31, 31},  // other months are left alone
        {2005, 2004, 2, 28, 28},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YearPageDayAfterYearChange(c.shown, c.next, c.month, c.day), c.expected)
            << c.shown << " -> " << c.next << " " << c.month << "/" << c.day;
    }
}

}  // namespace
}  // namespace planner
