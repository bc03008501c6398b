/*
 * Table tests of two pure rules behind the main window. DecideRunAtLogon turns the stored log-on
 * value, the current tick and the program's own path into whether to write the path and whether to
 * tick. The tips helpers build the tips text and decide which counter to store at each start.
 */
#include <gtest/gtest.h>

#include "planner/mainwindow/FeatureTips.h"
#include "planner/mainwindow/RunAtLogon.h"

namespace planner::mainwindow {
namespace {

// Only a value equal to this program's path means on without a write. Absent, empty or another
// copy's path writes the path and ticks. "*" stays off unless the tick is already set.
TEST(DecideRunAtLogon, TheStoredValueAndTheTickDecide) {
    const std::string me = "C:\\Program Files (x86)\\Velkor\\Orvana\\Dorvel\\Dorvel.exe";
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        bool ticked;
        RunAtLogonAction expected;
    } cases[] = {
        {"first start", std::nullopt, false, {true, true}},
        {"empty value", std::string(), false, {true, true}},
        {"on for this program", me, false, {false, true}},
        {"switched off", std::string("*"), false, {false, false}},
        {"another copy's path", std::string("D:\\old\\Dorvel.exe"), false, {true, true}},
        {"tick already set", std::string("*"), true, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunAtLogonAction action = DecideRunAtLogon(c.stored, c.ticked, me);
        EXPECT_EQ(action.writePath, c.expected.writePath);
        EXPECT_EQ(action.ticked, c.expected.ticked);
    }
}

TEST(FeatureTips, StartUpTextCountsDownTheButtonTextDoesNot) {
    // With a counter of 3 the start-up text already reads 2 left.
    const std::string startUp = FeatureTipsText(true, 3);
    EXPECT_EQ(startUp.rfind("「Dorvel 重點功能提示」... 剩 2 次\n　日後若需查看此「Dorvel "
                            "重點功能提示」，可點選畫面 右上方「？」查閱\n\n桌面：\n",
                            0),
              0u)
        << startUp;
    const std::string button = FeatureTipsText(false, 3);
    EXPECT_EQ(button.rfind("「Dorvel 重點功能提示」\n\n桌面：\n", 0), 0u) << button;
    const std::string ending = "Ctrl+Q 關閉、Ctrl+S 存檔、Alt+A 新增";
    EXPECT_EQ(button.substr(button.size() - ending.size()), ending);
}

TEST(FeatureTips, TheCounterRunsOutAfterItsStartsAndAbsentStaysAbsent) {
    int counter = 3;
    int shownAtStart = 0;
    // Five starts from 3: tips show at 3, 2 and 1, and each start stores one less. At 0 nothing is
    // stored, so the counter stays 0.
    for (int start = 0; start < 5; ++start) {
        if (counter > 0) ++shownAtStart;
        int stored = 0;
        if (TipsCounterToStore(counter, stored)) counter = stored;
    }
    EXPECT_EQ(shownAtStart, 3);
    EXPECT_EQ(counter, 0);
    int stored = 12345;
    // Neither the absent marker nor zero yields a value, and the out parameter keeps 12345.
    EXPECT_FALSE(TipsCounterToStore(-32767, stored));
    EXPECT_FALSE(TipsCounterToStore(0, stored));
    EXPECT_EQ(stored, 12345);
}

}  // namespace
}  // namespace planner::mainwindow
