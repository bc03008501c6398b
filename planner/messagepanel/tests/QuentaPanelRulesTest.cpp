// The message panel's command lines, title table and rotation.
#include <gtest/gtest.h>

#include <climits>

#include "planner/messagepanel/QuentaPanelRules.h"

namespace planner {
namespace {

// Fills the version record from suite::kDorvelIdentity, so every expected command line below
// follows whatever that identity holds.
suite::SYSTEM_VERSION_INFO Dorvel() {
    suite::SYSTEM_VERSION_INFO version;
    suite::FillVersionInfo(version, suite::kDorvelIdentity);
    return version;
}

TEST(QuentaParametersTest, CarryTheProgramsIdentityInTheViewersOrder) {
    const auto version = Dorvel();
    const std::string folder = "C:\\Program Files\\Velkor\\Dorvel\\";
    // The long form is the quoted display name, the two numbers passed in (640, 22), the identity
    // fields and the quoted folder; the short form is the same without the two numbers.
    EXPECT_EQ(QuentaLongParameters(version, 640, 22, folder),
              "\"Dorvel\" 640 22 Dorvel OVTDV 090723 01 b \"C:\\Program Files\\Velkor\\Dorvel\\\"");
    EXPECT_EQ(QuentaShortParameters(version, folder),
              "\"Dorvel\" Dorvel OVTDV 090723 01 b \"C:\\Program Files\\Velkor\\Dorvel\\\"");
    // A pointer on a screen left of the primary one.
    EXPECT_EQ(QuentaShowParameters(version, -300, 76), "\"Dorvel\" -300 76");
}

TEST(QuentaParametersTest, FolderOfAPathKeepsItsBackslash) {
    EXPECT_EQ(FolderOfPath("C:\\Velkor\\Quenta\\Quenta.exe"), "C:\\Velkor\\Quenta\\");
    // With no backslash at all there is no folder, so the result is empty rather than the name
    // itself.
    EXPECT_EQ(FolderOfPath("Quenta.exe"), "");
    EXPECT_EQ(FolderOfPath(""), "");
}

TEST(QuentaTitleTableTest, BuiltInTitlesAreThirteenNewOnes) {
    QuentaTitleTable table;
    // The seconds set here do not survive: UseBuiltIn resets them to 10.
    table.SetHighlightSeconds(40);
    table.UseBuiltIn();
    ASSERT_EQ(table.Count(), 13);
    EXPECT_EQ(table.HighlightSeconds(), 10);
    EXPECT_EQ(table.Entry(0).Title, "網址評比留言網 Webbrix");
    EXPECT_EQ(table.Entry(8).Title, "Tradora Quenta");
    EXPECT_EQ(table.Entry(12).Title, "商品廣告展示");
    // Asking past Count gives an empty title instead of failing.
    EXPECT_EQ(table.Entry(13).Title, "");
    for (int i = 0; i < 13; ++i) EXPECT_FALSE(table.Entry(i).Read) << i;
}

TEST(QuentaTitleTableTest, TheFilesTitlesReplaceTheBuiltInOnes) {
    QuentaTitleTable table;
    table.UseBuiltIn();
    // Load replaces the whole table and takes its seconds from the content, so Count follows the
    // two entries and not the 13 built-in ones.
    table.Load({15, {{false, "甲"}, {true, "乙"}}});
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.HighlightSeconds(), 15);
    EXPECT_EQ(table.Entry(1).Title, "乙");
    EXPECT_TRUE(table.Entry(1).Read);
    EXPECT_EQ(table.Entry(2).Title, "");  // nothing left of the built-in table

    // A content of more than 70 entries fills the table and no more.
    messages::TitleFileContent many{10, std::vector<messages::TitleEntry>(75, {false, "x"})};
    // Of 75 entries, Count stops at kQuentaTitleSlots.
    table.Load(many);
    EXPECT_EQ(table.Count(), kQuentaTitleSlots);
}

TEST(QuentaTitleTableTest, MessagesOfTheViewerOutsideTheTableChangeNothing) {
    QuentaTitleTable table;
    table.UseBuiltIn();
    // MarkRead refuses every index from Count (13) up, even inside the slots, while Highlight on
    // the next line refuses only indexes outside the slots.
    for (int index : {-1, 13, 69, 70, INT_MAX}) EXPECT_FALSE(table.MarkRead(index)) << index;
    for (int index : {-1, 70, 1000, INT_MIN}) EXPECT_FALSE(table.Highlight(index, "x")) << index;
    EXPECT_EQ(table.Count(), 13);
    EXPECT_EQ(table.Entry(69).Title, "");

    EXPECT_TRUE(table.MarkRead(12));
    EXPECT_TRUE(table.Entry(12).Read);
    // Highlight replaces the title and also marks the entry read, leaving Count alone.
    EXPECT_TRUE(table.Highlight(3, "新消息"));
    EXPECT_EQ(table.Entry(3).Title, "新消息");
    EXPECT_TRUE(table.Entry(3).Read);
    EXPECT_EQ(table.Count(), 13);
}

TEST(QuentaTitleTableTest, AChannelJustPastTheTableJoinsTheRotation) {
    QuentaTitleTable table;
    table.UseBuiltIn();
    // Highlighting at exactly Count adds one entry; at 20 the title is stored but Count stays 14,
    // so slots 14 to 19 stay out of the rotation.
    EXPECT_TRUE(table.Highlight(13, "第十四"));
    EXPECT_EQ(table.Count(), 14);
    // One further out is kept but leaves no empty titles in the rotation.
    EXPECT_TRUE(table.Highlight(20, "遠處"));
    EXPECT_EQ(table.Count(), 14);
    EXPECT_EQ(table.Entry(20).Title, "遠處");
}

TEST(QuentaRotationTest, StartsAtThePointersSumAndVisitsEveryTitleInTurn) {
    // First tick: (x + y) mod count, then one on.
    EXPECT_EQ(NextRotationTag(0, 13, 100, 30), 130 % 13 + 1);
    EXPECT_EQ(NextRotationTag(0, 13, 0, 0), 1);
    // Negative pointer positions still give an entry of the table.
    const int fromLeftScreen = NextRotationTag(0, 13, -1000, 5);
    EXPECT_GE(fromLeftScreen, 1);
    EXPECT_LE(fromLeftScreen, 13);
    // INT_MIN + INT_MIN does not fit an int; only a non-negative index is required.
    EXPECT_GE(RotationIndex(NextRotationTag(0, 13, INT_MIN, INT_MIN), 13), 0);

    int tag = NextRotationTag(0, 13, 0, 0);
    std::vector<int> shown;
    for (int i = 0; i < 13; ++i) {
        shown.push_back(RotationIndex(tag, 13));
        tag = NextRotationTag(tag, 13, 500, 500);  // the pointer matters only at first
    }
    // Tags run 1..13 and RotationIndex is tag mod 13, so indexes 1..12 come first and 13 gives 0.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}));
}

TEST(QuentaRotationTest, TheCounterStartsOverAtTheWrap) {
    EXPECT_EQ(NextRotationTag(kQuentaRotationWrap - 1, 13, 0, 0), kQuentaRotationWrap);
    // At the wrap value the counter goes back to 1.
    EXPECT_EQ(NextRotationTag(kQuentaRotationWrap, 13, 0, 0), 1);
    EXPECT_EQ(RotationIndex(kQuentaRotationWrap, 13), kQuentaRotationWrap % 13);
}

TEST(QuentaRotationTest, HighlightIntervalsAreCutToSaneLengths) {
    // Seconds become milliseconds; zero or less gives 1000, and INT_MAX stops at 3600000.
    EXPECT_EQ(HighlightIntervalMs(15), 15000u);
    EXPECT_EQ(HighlightIntervalMs(0), 1000u);
    EXPECT_EQ(HighlightIntervalMs(-7), 1000u);
    EXPECT_EQ(HighlightIntervalMs(INT_MAX), 3600000u);
}

}  // namespace
}  // namespace planner
