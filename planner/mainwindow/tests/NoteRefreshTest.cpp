#include <gtest/gtest.h>

#include "planner/mainwindow/NoteRefresh.h"

namespace planner::mainwindow {
namespace {

TEST(AppendsAfterLast, BeginThenEndDecide) {
    const struct {
        const char *begin, *end, *lastBegin, *lastEnd;
        bool appends;
    } cases[] = {
        {"09:00", "09:30", "0:0", "0:0", true},       // empty list
        {"00:00", "00:00", "0:0", "0:0", true},       // empty list, midnight note
        {"10:00", "10:30", "09:00", "12:00", true},   // begins later
        {"09:00", "09:30", "10:00", "10:30", false},  // begins earlier
        {"09:00", "10:00", "09:00", "10:00", true},   // same times
        {"09:00", "11:00", "09:00", "10:00", true},   // same begin, ends later
        {"09:00", "09:45", "09:00", "10:00", false},  // same begin, ends earlier
        {"9:05", "9:50", "09:00", "10:00", true},     // without leading zeros
        {"xx", "09:00", "09:00", "10:00", false},     // unreadable: read again
        {"25:00", "26:00", "09:00", "10:00", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppendsAfterLast(c.begin, c.end, c.lastBegin, c.lastEnd), c.appends)
            << c.begin << "-" << c.end << " after " << c.lastBegin << "-" << c.lastEnd;
    }
}

}  // namespace
}  // namespace planner::mainwindow
