/*
 * Checks the text summary of a repeat plan and how exception dates are added once and matched as
 * stored.
 */
#include <gtest/gtest.h>

#include "planner/alarms/RepeatPlan.h"

namespace planner::alarms {
namespace {

TEST(RepeatPlan, SummaryNamesStepUnitAndLimit) {
    RepeatPlan plan;
    // A plan that does not repeat gets the one-time text.
    EXPECT_EQ(RepeatSummary(plan), "僅此一次");
    plan.Repeat = true;
    plan.Step = 2;
    plan.Unit = RepeatUnit::Week;
    plan.Limit = {2006, 9, 1};
    EXPECT_EQ(RepeatSummary(plan), "每隔 2週 , 直到 2006.9.1");
    plan.Step = 999;
    plan.Unit = RepeatUnit::Year;
    plan.Limit = {2031, 12, 25};
    EXPECT_EQ(RepeatSummary(plan), "每隔 999年 , 直到 2031.12.25");
}

TEST(RepeatPlan, ExceptionDatesAreListedOnceAndMatchedAsStored) {
    RepeatPlan plan;
    EXPECT_TRUE(AddExceptionDate(plan, {2024, 10, 1}));
    // Adding the same date again returns false and leaves the list as it was. Dates keep the order
    // they were added in.
    EXPECT_FALSE(AddExceptionDate(plan, {2024, 10, 1}));
    EXPECT_TRUE(AddExceptionDate(plan, {2024, 9, 30}));
    ASSERT_EQ(plan.Exceptions, (std::vector<std::string>{"2024/10/1", "2024/9/30"}));
    EXPECT_TRUE(IsExceptionDate(plan, "2024/9/30"));
    EXPECT_FALSE(IsExceptionDate(plan, "2024/09/30"));  // stored texts have no leading zeros
    EXPECT_FALSE(IsExceptionDate(plan, "2024/10/2"));
}

}  // namespace
}  // namespace planner::alarms
