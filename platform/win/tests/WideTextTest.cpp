/*
 * Tests Widen and Narrow: round trips of Chinese and control characters, empty strings, embedded
 * zeros, and the replacement of invalid input by U+FFFD in both directions.
 */
#include <gtest/gtest.h>

#include "platform/win/WideText.h"

namespace platform::win {
namespace {

TEST(WideText, RoundTripsChineseAndControlCharacters) {
    const std::string text = "記事 便利貼\r\n\t'\"%";
    EXPECT_EQ(Widen(text), L"記事 便利貼\r\n\t'\"%");
    EXPECT_EQ(Narrow(Widen(text)), text);
    EXPECT_EQ(Widen(""), L"");
    EXPECT_EQ(Narrow(L""), "");
}

TEST(WideText, KeepsEmbeddedZeros) {
    // The explicit length 3 keeps the zero inside the string.
    const std::string text("a\0b", 3);
    EXPECT_EQ(Widen(text), std::wstring(L"a\0b", 3));
}

TEST(WideText, InvalidInputBecomesReplacementCharacters) {
    EXPECT_EQ(Widen("a\xff"
                    "b"),
              L"a\xfffd"
              L"b");
    // The lone high surrogate 0xD800 becomes EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(Narrow(std::wstring(L"x") + wchar_t(0xD800) + L"y"), "x\xef\xbf\xbdy");
}

}  // namespace
}  // namespace platform::win
