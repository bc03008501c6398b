// The note window's arithmetic and texts: placement at the pointer, the
// size presets, the save question's colours, transparency steps, the
// overlap test, times and the message for an unstorable text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/notes/NoteRules.h"

namespace planner::notes {
namespace {

// Every expected placement, preset and full-screen box below is worked against this 1280 × 1024
// screen, so changing it changes the expected numbers.
constexpr Extent kScreen{1280, 1024};

// The cases imply a 224 × 225 new note. 500 − 112 = 388 centres it across the pointer, 1280 − 224
// = 1056 and 1024 − 225 = 799 are the right and bottom limits, and a pointer at x 112 or less is
// not moved left.
TEST(NoteRulesTest, NewNoteOpensAtThePointerAndStaysOnTheScreen) {
    struct Case {
        Place pointer;
        Place expected;
    };
    const Case cases[] = {
        {{500, 300}, {388, 300}},  // centred across the pointer
        {{100, 300}, {100, 300}},  // too near the left edge: at the pointer
        {{112, 10}, {112, 10}},    // exactly 112: not moved left
        {{113, 10}, {1, 10}},
        {{1200, 300}, {1056, 300}},   // right edge: the window ends at it
        {{1279, 1023}, {1056, 799}},  // bottom right corner
        {{600, 799}, {488, 799}},     // 799 + 225 = 1024: still fits
        {{600, 800}, {488, 799}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pointer.x) + "," + std::to_string(c.pointer.y));
        const Place place = NewNotePlace(c.pointer, kScreen);
        EXPECT_EQ(place, c.expected);
        // These two checks hold for every case whatever the expected place, so the whole window
        // stays inside the screen.
        EXPECT_LE(place.x + kNewNoteSize.width, kScreen.width);
        EXPECT_LE(place.y + kNewNoteSize.height, kScreen.height);
    }
}

// The presets add 56 pixels to a 4:3 or 3:4 area. For example, 300 wide gives 300 × 0.75 + 56 =
// 281 and 300 × 1.33 + 56 = 455. When the computed size is too small, the result is one fixed size
// per preset: 295 × 280 or 224 × 373.
TEST(NoteRulesTest, SizePresetsFollowThePhotoArea) {
    struct Case {
        Extent window;
        Extent fourByThree, threeByFour;
    };
    const Case cases[] = {
        {{300, 200}, {300, 281}, {300, 455}},
        {{224, 400}, {457, 400}, {258, 400}},  // (400 − 56) × 1.33 = 457.52
        {{224, 250}, {258, 250}, {224, 373}},  // (250 − 56) × 0.75 = 145.5: too narrow
        {{224, 230}, {231, 230}, {224, 373}},
        {{224, 200}, {224, 224}, {224, 353}},  // 224 × 1.33 + 56 = 353.92
        {{100, 200}, {295, 280}, {224, 373}},  // 144 × 1.33 = 191.52: both fall back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
        const auto four = FourByThree(c.window, kScreen);
        const auto three = ThreeByFour(c.window, kScreen);
        // This asserts both presets exist before they are dereferenced; a full-screen window would
        // give neither.
        ASSERT_TRUE(four && three);
        EXPECT_EQ(*four, c.fourByThree);
        EXPECT_EQ(*three, c.threeByFour);
    }
}

TEST(NoteRulesTest, SizePresetsFallBackAndLeaveAFullScreenWindowAlone) {
    // 10 × 10: 10 × 0.75 + 56 = 63 and 10 × 1.33 + 56 = 69, both below 70.
    EXPECT_EQ(*FourByThree({10, 10}, kScreen), (Extent{295, 280}));
    EXPECT_EQ(*ThreeByFour({10, 10}, kScreen), (Extent{224, 373}));
    // A window already at the full-screen box, the screen height less 30, gets no preset at all.
    EXPECT_FALSE(FourByThree({1280, 994}, kScreen));
    EXPECT_FALSE(ThreeByFour({1280, 994}, kScreen));
    EXPECT_EQ(FullScreenBox(kScreen), (Box{0, 0, 1280, 994}));
}

// A button whose usual colour equals the background gets another colour. On background 255 the
// second becomes 255 / 2 + 32767 = 32894, and on background 0 the third becomes 32767.
TEST(NoteRulesTest, SaveQuestionButtonsStayVisibleOnTheirOwnColour) {
    EXPECT_EQ(SaveQuestionColours(kDefaultNoteColour), (QuestionColours{16711680, 255, 0}));
    // Blue background: "是" becomes RGB 255, 255, 127.
    EXPECT_EQ(SaveQuestionColours(16711680), (QuestionColours{0x7FFFFF, 255, 0}));
    EXPECT_EQ(SaveQuestionColours(255), (QuestionColours{16711680, 255 / 2 + 32767, 0}));
    EXPECT_EQ(SaveQuestionColours(0), (QuestionColours{16711680, 255, 32767}));
}

// Each alpha maps to one of four steps. Any alpha off the steps, such as 120 or 0, checks item 3.
// ClampAlpha holds stored values to 0..255.
TEST(NoteRulesTest, TransparencyStepsAndStoredValues) {
    const std::pair<int, int> cases[] = {{255, 0}, {200, 1}, {150, 2}, {100, 3}, {120, 3}, {0, 3}};
    for (const auto& [alpha, item] : cases) EXPECT_EQ(TransparencyItem(alpha), item) << alpha;
    EXPECT_EQ(ClampAlpha(120), 120);
    EXPECT_EQ(ClampAlpha(-5), 0);
    EXPECT_EQ(ClampAlpha(4000), 255);
}

// A window of 270 × 270 counts as overlapping even with no other notes, and 270 × 269 does not.
// Edges count: the other note ends at 324, 295, so touching that corner overlaps while 325 does
// not.
TEST(NoteRulesTest, OverlapCountsLargeWindowsAndCornersOnEdges) {
    const std::vector<Box> others = {{100, 100, 224, 195}};
    EXPECT_TRUE(OverlapsOtherNote({0, 0, 270, 270}, {}));
    EXPECT_FALSE(OverlapsOtherNote({0, 0, 270, 269}, {}));
    EXPECT_TRUE(OverlapsOtherNote({324, 295, 224, 195}, others));  // top-left on the corner
    EXPECT_TRUE(OverlapsOtherNote({0, 0, 100, 100}, others));      // bottom-right on the corner
    EXPECT_FALSE(OverlapsOtherNote({325, 100, 224, 195}, others));
    EXPECT_FALSE(OverlapsOtherNote({0, 0, 99, 99}, others));
}

TEST(NoteRulesTest, TitleTimesAndAlarmType) {
    EXPECT_EQ(NoteTitle(2006, 7, 5, "09:00", "09:30"), "2006/7/5  09:00 -- 09:30");
    // TimeAfter wraps past midnight, so 23:50 plus 30 minutes is 00:20.
    EXPECT_EQ(TimeAfter(9, 5, 30), "09:35");
    EXPECT_EQ(TimeAfter(23, 50, 30), "00:20");
    // A type of "1" gets the music name appended. A type already carrying a name keeps it, and "0"
    // or an empty type is left as it is.
    EXPECT_EQ(AlarmTypeToWrite("1", "alarm.mp3"), "1alarm.mp3");
    EXPECT_EQ(AlarmTypeToWrite("1old.mp3", "new.mp3"), "1old.mp3");
    EXPECT_EQ(AlarmTypeToWrite("0", "alarm.mp3"), "0");
    EXPECT_EQ(AlarmTypeToWrite("", "alarm.mp3"), "");
}

// Chinese text, an apostrophe and CRLF store without a message. An emoji and Hangul are named in
// the message. A 120005-byte text reports its length and asks for 6 bytes fewer, which puts the
// limit at 119999 bytes.
TEST(NoteRulesTest, UnstorableTextIsExplained) {
    EXPECT_FALSE(UnstorableTextMessage("記事 it's\r\n第二行"));
    const auto missing = UnstorableTextMessage("表情😀與한");
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("😀"), std::string::npos);
    EXPECT_NE(missing->find("한"), std::string::npos);
    const auto tooLong = UnstorableTextMessage(std::string(120'005, 'a'));
    ASSERT_TRUE(tooLong);
    EXPECT_NE(tooLong->find("120005"), std::string::npos);
    EXPECT_NE(tooLong->find("刪減 6 位元組"), std::string::npos);
}

// Only a type starting with "1" carries a music name that is checked, so "2노래" gives no message.
TEST(NoteRulesTest, PhotoAndMusicNamesBig5CannotHoldAreExplained) {
    struct Case {
        const char* photo;
        const char* alarmType;
        std::vector<std::string> found;  // texts the message holds; none: storable
    };
    const Case cases[] = {
        {"dudu.jpg", "1鬧鈴.mp3", {}},
        {"", "0", {}},
        {"dudu한.jpg", "0", {"照片檔名", "한"}},
        {"dudu.jpg", "1노래.mp3", {"鬧鈴音樂檔名", "노", "래"}},
        {"dudu.jpg", "2노래", {}},  // only a music type carries a name
        {"😀.jpg", "1노래.mp3", {"照片檔名", "😀", "鬧鈴音樂檔名", "노"}},
    };
    for (const Case& c : cases) {
        const auto message = UnstorableNamesMessage(c.photo, c.alarmType);
        // This assert guarantees the message exists before the loop dereferences it for each
        // expected text.
        ASSERT_EQ(message.has_value(), !c.found.empty()) << c.photo << " " << c.alarmType;
        for (const std::string& text : c.found)
            EXPECT_NE(message->find(text), std::string::npos) << *message;
    }
}

}  // namespace
}  // namespace planner::notes
