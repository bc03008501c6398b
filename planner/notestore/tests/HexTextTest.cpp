#include <gtest/gtest.h>

#include "planner/notestore/HexText.h"

namespace notestore {
namespace {

TEST(HexText, EncodesBig5BytesInUpperCase) {
    EXPECT_EQ(EncodeHexText("會議"), "B77CC4B3");
    EXPECT_EQ(EncodeHexText("a'b\r\n"), "6127620D0A");
    EXPECT_EQ(EncodeHexText(""), "");
    EXPECT_EQ(DecodeHexText("B77CC4B3"), "會議");
    EXPECT_EQ(DecodeHexText("b77cc4b3"), "會議");
}

TEST(HexText, DecodingStopsAtTheFirstNonDigit) {
    EXPECT_EQ(DecodeHexText("4142Z443"), "AB");
    EXPECT_EQ(DecodeHexText("41424"), "AB");
    EXPECT_EQ(DecodeHexText(""), "");
}

// A match counts only where it starts at one of the text's characters.
TEST(HexText, AMatchCountsOnlyAtACharacter) {
    const struct {
        const char* text;
        const char* key;
        bool found;
    } cases[] = {
        {"B77CC4B3", "B77C", true},   // 會 at the start
        {"B77CC4B3", "C4B3", true},   // 議 after it
        {"B77CC4B3", "77CC", false},  // across a byte: no byte of the text
        {"4561", "56", false},        // "Ea" holds "56" ("V") across its bytes only
        {"45615645", "56", true},     // ... and here also as its own byte
        {"B77C41", "7C", false},      // "|" is the second byte of 會, no character
        {"7CB77C", "7C", true},       // ... and here a character of its own
        {"b77cc4b3", "C4B3", true},   // letters without case, as LIKE compares
        {"4561", "", true},           // no keyword: every row
        {"45", "4561", false},        // a keyword longer than the text
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexMatchAtCharacter(c.text, c.key), c.found) << c.text << " / " << c.key;
}

TEST(HexText, QuotesAndLineBreaksRoundTrip) {
    const std::string text = "他說：'明天 \"九點\"'\r\n第二行\r\n\r\n";
    EXPECT_EQ(DecodeHexText(EncodeHexText(text)), text);
}

TEST(HexText, TextLongerThanTheLimitIsRefused) {
    EXPECT_EQ(EncodeHexText(std::string(kMaxTextBytes, 'x')).size(), 2 * kMaxTextBytes);
    EXPECT_THROW(EncodeHexText(std::string(kMaxTextBytes + 1, 'x')), NoteTextError);
    // Chinese characters take two bytes each.
    std::string chinese;
    for (size_t i = 0; i < 60'000; ++i) chinese += "記";
    try {
        EncodeHexText(chinese);
        FAIL() << "120,000 bytes were accepted";
    } catch (const NoteTextError& error) {
        EXPECT_TRUE(error.Check().TooLong());
        EXPECT_EQ(error.Check().Bytes, 120'000u);
    }
}

TEST(HexText, CharactersBig5LacksAreReportedNotDropped) {
    const NoteTextCheck check = CheckNoteText("會議 😀 한 ok 😀");
    EXPECT_FALSE(check.Storable());
    EXPECT_EQ(check.Missing, (std::vector<std::string>{"😀", "한"}));
    try {
        EncodeHexText("會議 😀");
        FAIL() << "an emoji was stored";
    } catch (const NoteTextError& error) {
        EXPECT_EQ(error.Check().Missing, (std::vector<std::string>{"😀"}));
    }
    EXPECT_TRUE(CheckNoteText("會議").Storable());
}

}  // namespace
}  // namespace notestore
