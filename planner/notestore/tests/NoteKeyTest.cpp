/*
 * These tests check that MakeNoteKey joins year, month, day and id with underscores, that
 * ParseNoteKey reads such text back and refuses malformed or impossible keys, and that DayOrdinal
 * grows with the date.
 */
#include <gtest/gtest.h>

#include "planner/notestore/NoteKey.h"

namespace notestore {
namespace {

TEST(NoteKey, MakesAndParsesTheKeyText) {
    EXPECT_EQ(MakeNoteKey(2009, 7, 23, 3), "2009_7_23_3");
    EXPECT_EQ(ParseNoteKey("2009_7_23_3"), (NoteKey{2009, 7, 23, 3}));
    EXPECT_EQ(ParseNoteKey("2024_12_31_105"), (NoteKey{2024, 12, 31, 105}));
    // The refused keys cover a missing or empty part, a three-digit year, the wrong separator,
    // month 13, 29 February of a non-leap year, id 0, a fifth part and non-numeric parts.
    for (const char* bad : {"", "2009", "2009_7_23", "2009_7_23_", "209_7_23_3", "2009-7-23-3",
                            "2009_13_1_1", "2009_2_29_1", "2009_7_23_0", "2009_7_23_3_4",
                            "2009_7_23_x", "2009_-7_23_3", "abcd_7_23_3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseNoteKey(bad).has_value());
    }
}

TEST(DayOrdinal, GrowsWithTheDate) {
    EXPECT_LT(DayOrdinal(2009, 12, 31), DayOrdinal(2010, 1, 1));
    EXPECT_EQ(DayOrdinal(2010, 1, 1) - DayOrdinal(2009, 12, 31), 30);
    // The numbers fit (year-1911)*500+month*40+day: 94*500+3*40+1 = 47121.
    EXPECT_EQ(DayOrdinal(2005, 3, 1), 47121);
    EXPECT_EQ(DayOrdinal(2005, 3, 31), 47151);
    EXPECT_GE(DayOrdinal(2005, 4, 1) - DayOrdinal(2005, 3, 31), 10);
    EXPECT_EQ(DayOrdinal(2005, 3, 2) - DayOrdinal(2005, 3, 1), 1);
}

}  // namespace
}  // namespace notestore
