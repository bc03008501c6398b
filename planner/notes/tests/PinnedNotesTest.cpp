// The desktop menu's rules without windows: the week around a day across
// month and year ends, the statement of each show item, and where a note
// stored off every monitor opens.
#include <gtest/gtest.h>

#include <string>

#include "planner/notes/DesktopPlacement.h"
#include "planner/notes/PinnedNotes.h"

namespace planner::notes {
namespace {

using calendar::Date;

TEST(PinnedNotesTest, TheWeekRunsFromMondayToSundayAcrossMonthAndYearEnds) {
    struct Case {
        Date today, monday, sunday;
    };
    const Case cases[] = {
        {{2006, 3, 2}, {2006, 2, 27}, {2006, 3, 5}},     // a Thursday, starting in February
        {{2005, 12, 30}, {2005, 12, 26}, {2006, 1, 1}},  // a Friday, ending in the next year
        {{2006, 1, 1}, {2005, 12, 26}, {2006, 1, 1}},    // a Sunday, starting in the last year
        {{2006, 3, 12}, {2006, 3, 6}, {2006, 3, 12}},    // a Sunday: six days back
        {{2006, 3, 13}, {2006, 3, 13}, {2006, 3, 19}},   // a Monday: to the next Sunday
        {{2006, 5, 1}, {2006, 5, 1}, {2006, 5, 7}},      // a Monday on the 1st
        {{2006, 4, 30}, {2006, 4, 24}, {2006, 4, 30}},   // a Sunday on the last day
        {{2024, 2, 29}, {2024, 2, 26}, {2024, 3, 3}},    // a leap day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.today.Year) + "-" + std::to_string(c.today.Month) + "-" +
                     std::to_string(c.today.Day));
        const auto [monday, sunday] = WeekOf(c.today);
        EXPECT_EQ(monday, c.monday);
        EXPECT_EQ(sunday, c.sunday);
    }
}

TEST(PinnedNotesTest, EachShowItemSelectsItsPinnedLiveNotes) {
    const std::string select =
        "SELECT Build_year, Build_month, Build_day, Build_ID FROM notes WHERE Delete_Flag = 0 AND "
        "Note_Flag";
    const Date today{2006, 3, 2};
    EXPECT_EQ(PinnedNotesStatement(PinnedPeriod::All, today), select);
    EXPECT_EQ(PinnedNotesStatement(PinnedPeriod::Today, today),
              select + " = 1 AND Build_year = 2006 AND Build_month = 3 AND Build_day = 2");
    EXPECT_EQ(PinnedNotesStatement(PinnedPeriod::Month, today),
              select + " = 1 AND Build_year = 2006 AND Build_month = 3");
    // 27 February 2006 and 5 March 2006 by the day code.
    EXPECT_EQ(PinnedNotesStatement(PinnedPeriod::Week, today),
              select +
                  " = 1 AND (Build_year-1911)*500+Build_month*40+Build_day >= 47607 AND "
                  "(Build_year-1911)*500+Build_month*40+Build_day <= 47625");
}

TEST(PinnedNotesTest, ANoteOffEveryMonitorMovesTheLeastIntoTheWorkArea) {
    const Box area{0, 0, 1280, 770};
    struct Case {
        Box window, expected;
    };
    const Case cases[] = {
        {{-5000, -5000, 224, 195}, {0, 0, 224, 195}},
        {{3000, 100, 224, 21}, {1056, 100, 224, 21}},  // right of the screen: at its edge
        {{500, 2000, 20, 21}, {500, 749, 20, 21}},     // below it
        {{100, 100, 224, 195}, {100, 100, 224, 195}},  // inside: as it was
        {{-900, 50, 2000, 900}, {0, 0, 2000, 900}},    // larger than the area: its top left
    };
    for (const Case& c : cases) EXPECT_EQ(KeepInArea(c.window, area), c.expected);
}

}  // namespace
}  // namespace planner::notes
