// The day page's texts: titles, alarm marks, colours, dates and times.
#include <gtest/gtest.h>

#include <utility>

#include "planner/text/DayPlanText.h"

namespace planner {
namespace {

// One test checks each day-page text function against fixed inputs and expected strings.
TEST(DayPlanTextTest, TitlesAlarmMarksColoursDatesAndTimes) {
    EXPECT_EQ(DayTitleText(2005, 3, 15), "(94)  2005 年3 月 15 日");
    EXPECT_EQ(LunarTitleText("乙酉 (雞)", "二", "初六"), "乙酉 (雞) 年 二 月 初六");
    EXPECT_EQ(LunarTitleText("乙酉 (雞)", "春分", "春分"), "乙酉 (雞) 年     春分");
    // 十一 as both month and day is not a solar term, so the month text stays.
    EXPECT_EQ(LunarTitleText("乙酉 (雞)", "十一", "十一"), "乙酉 (雞) 年 十一 月 十一");
    const std::pair<const char*, const char*> marks[] = {
        {"0", "電腦內建喇叭鬧鈴"},   {"1a b.wav", "自選音樂鬧鈴( a b.wav )"},
        {"2", "靜音模式鬧鈴"},       {"3", "預約電腦關機鬧鈴"},
        {"4", "預約電腦重開機鬧鈴"}, {"", "預約電腦重開機鬧鈴"}};
    for (const auto& [type, hint] : marks) EXPECT_EQ(AlarmMarkFor(type).IconHint, hint) << type;
    EXPECT_EQ(AlarmMarkFor("3").ModeText, "：預約關機鬧鈴");
    // 0x00ACFFFF reads as hexadecimal 0xACFFFF, which is 11337727.
    EXPECT_EQ(ParseColorText("0x00ACFFFF", 0), 11337727);
    EXPECT_EQ(ParseColorText("16701395", 0), 16701395);
    // Text that is not a number gives back the fallback.
    EXPECT_EQ(ParseColorText("紅", 7), 7);
    EXPECT_EQ(ParseColorText("", 7), 7);
    EXPECT_EQ(FormatDate(2009, 7, 3), "2009/7/3");
    EXPECT_EQ(FormatTime(9, 5), "09:05");
}

}  // namespace
}  // namespace planner
