// Both builds run these tests: the Windows build checks the system's code
// page 950 (under Wine here, on Windows for a user), the native build the
// corrected iconv table. The digests are of the table Windows uses, taken
// once from MultiByteToWideChar / WideCharToMultiByte with code page 950.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/text/Big5.h"

namespace platform::text {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

class Fnv64 {
public:
    void Add(uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            m_hash ^= (value >> (8 * i)) & 0xFF;
            m_hash *= 0x100000001b3ULL;
        }
    }
    uint64_t Value() const { return m_hash; }

private:
    uint64_t m_hash = 0xcbf29ce484222325ULL;
};

// The code point of one unit, 0 when code page 950 does not define it.
uint32_t DecodedUnit(const std::string& unit) {
    const std::u32string text = DecodeUtf8(FromBig5(unit));
    if (text.size() != 1 || text[0] == 0xFFFD) return 0;
    return text[0];
}

TEST(Big5Table, EveryCodeReadsAsOnWindows) {
    Fnv64 digest;
    int defined = 0;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const uint32_t c = DecodedUnit(Bytes({byte}));
        defined += c != 0;
        digest.Add(c);
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail > 0x7E && trail < 0xA1) continue;
            const uint32_t c = DecodedUnit(Bytes({lead, trail}));
            defined += c != 0;
            digest.Add(c);
        }
    }
    EXPECT_EQ(defined, 19721);
    EXPECT_EQ(digest.Value(), 0x911CF03590396C52ULL);
}

TEST(Big5Table, EveryCharacterWritesAsOnWindows) {
    Fnv64 digest;
    int defined = 0;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const Big5Text text = ToBig5(Utf8Of(c));
        uint32_t code = 0;
        if (text.Complete()) {
            for (char b : text.Bytes) code = code << 8 | static_cast<unsigned char>(b);
            ++defined;
        }
        digest.Add(code);
    }
    EXPECT_EQ(defined, 19712);
    EXPECT_EQ(digest.Value(), 0x786FB94BCDCC151FULL);
}

// Codes where tables commonly disagree, spelled out so that a failure of
// the digests above says where.
TEST(Big5Table, CodesWhereTablesDisagree) {
    struct Case {
        std::string bytes;
        const char* text;
    } cases[] = {
        {Bytes({0xA4, 0x40}), "一"},
        {Bytes({0xB7, 0x7C, 0xC4, 0xB3}), "會議"},
        {Bytes({0xA4, 0x61}), "兀"},  // U+5140; its twin 0xC94A is U+FA0C
        {Bytes({0xC9, 0x4A}), "\uFA0C"},
        {Bytes({0xDC, 0xD1}), "嗀"},  // U+55C0; its twin 0xDDFC is U+FA0D
        {Bytes({0xDD, 0xFC}), "\uFA0D"},
        {Bytes({0xA1, 0x45}), "\u2027"},  // hyphenation point
        {Bytes({0xA1, 0xC3}), "\uFFE3"},  // fullwidth macron
        {Bytes({0xA3, 0xE1}), "\u20AC"},  // euro sign
        {Bytes({0xF9, 0xF9}), "\u2550"},  // box drawing, Windows' own code
        {Bytes({0xF9, 0xE9}), "\u255E"},
        {Bytes({0xC6, 0xA1}), "\uF6B1"},  // user-defined areas: private use
        {Bytes({0xC8, 0xFE}), "\uF848"},
        {Bytes({0x81, 0x40}), "\uEEB8"},
        {Bytes({0x8D, 0xFE}), "\uF6B0"},
        {Bytes({0x8E, 0x40}), "\uE311"},
        {Bytes({0xA0, 0xFE}), "\uEEB7"},
        {Bytes({0xFA, 0x40}), "\uE000"},
        {Bytes({0xFE, 0xFE}), "\uE310"},
        {Bytes({0x80}), "\u0080"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FromBig5(c.bytes), c.text);
        const Big5Text encoded = ToBig5(c.text);
        EXPECT_TRUE(encoded.Complete());
        EXPECT_EQ(encoded.Bytes, c.bytes);
    }
    // Read but written as their twins.
    EXPECT_EQ(FromBig5(Bytes({0xA2, 0xA4})), "\u2550");
    EXPECT_EQ(ToBig5("\uF8F8").Bytes, Bytes({0xFF}));
}

TEST(Big5Text, MixedTextRoundTrips) {
    const std::string text = "記事 'quoted' \"double\"\r\n第二行\ttab 123 ○";
    const Big5Text encoded = ToBig5(text);
    ASSERT_TRUE(encoded.Complete());
    EXPECT_EQ(FromBig5(encoded.Bytes), text);
}

TEST(Big5Text, ReportsEachMissingCharacterOnceInOrder) {
    const Big5Text encoded = ToBig5("a😀b€c한😀d");
    EXPECT_EQ(encoded.Missing, (std::vector<char32_t>{0x1F600, 0xD55C}));
    EXPECT_EQ(encoded.Bytes, "a?b" + Bytes({0xA3, 0xE1}) + "c??d");
}

TEST(Big5Text, InvalidUtf8IsReportedNotDropped) {
    const Big5Text encoded = ToBig5(Bytes({'x', 0xC3, 'y', 0xE4, 0xB8}));
    EXPECT_EQ(encoded.Missing, (std::vector<char32_t>{0xFFFD}));
    EXPECT_EQ(encoded.Bytes, "x?y?");
}

TEST(Big5Text, UndefinedBytesReadAsReplacementCharacters) {
    // A lead byte without a trail byte, a lead byte before a byte that
    // cannot trail, an undefined pair and the byte 0xFF.
    EXPECT_EQ(FromBig5(Bytes({'a', 0xA4})), "a\uFFFD");
    EXPECT_EQ(FromBig5(Bytes({0xA4, 0x20, 'b'})), "\uFFFD b");
    EXPECT_EQ(FromBig5(Bytes({0xA3, 0xFE, 'c'})), "\uFFFDc");
    EXPECT_EQ(FromBig5(Bytes({0xFF, 0xA4, 0x40})), "\uFFFD一");
}

TEST(CutBig5, NeverSplitsACharacter) {
    struct Case {
        std::string bytes;
        size_t maxBytes;
        std::string expected;
    } cases[] = {
        // A trail byte may be a backslash or a letter; cutting still counts pairs.
        {"\xB3\x5C"
         "ab",
         3,
         "\xB3\x5C"
         "a"},
        {"a\xB3\x5C", 2, "a"},
        {"ab\xB3", 10, "ab"},  // a lead byte without its trail byte
        {Bytes({0xA4, 0x40, 0xA4, 0x40}), 4, Bytes({0xA4, 0x40, 0xA4, 0x40})},
        {Bytes({0xA4, 0x20, 'b'}), 2, Bytes({0xA4, 0x20})},  // 0x20 cannot trail: two units
        {"abc", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutBig5(c.bytes, c.maxBytes), c.expected)
            << ::testing::PrintToString(c.bytes) << " to " << c.maxBytes;
    }
}

TEST(Utf8, DecodesAndEncodesEveryLength) {
    const std::string text = "A\u00E9\u4E00\U0001F600";
    EXPECT_EQ(DecodeUtf8(text), (std::u32string{0x41, 0xE9, 0x4E00, 0x1F600}));
    std::string again;
    for (char32_t c : DecodeUtf8(text)) again += Utf8Of(c);
    EXPECT_EQ(again, text);
    // Overlong forms and surrogates are not characters.
    EXPECT_EQ(DecodeUtf8(Bytes({0xC0, 0x80})), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(DecodeUtf8(Bytes({0xED, 0xA0, 0x80, 'z'})), (std::u32string{0xFFFD, 'z'}));
    EXPECT_EQ(DecodeUtf8(Bytes({0xE4, 0xB8})), (std::u32string{0xFFFD}));
}

}  // namespace
}  // namespace platform::text
