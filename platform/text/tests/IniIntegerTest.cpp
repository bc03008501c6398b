/*
 * Checks ParseIniInteger against a table of inputs, each paired with the value it must return or
 * with nullopt when the text must be refused.
 */
#include <gtest/gtest.h>

#include "platform/text/IniInteger.h"

namespace platform::text {
namespace {

TEST(ParseIniInteger, AcceptsDecimalAndHexadecimalInThe32BitRange) {
    struct Case {
        const char* text;
        // Nullopt means the text is refused. Examples are a value past INT32_MAX, a sign or prefix
        // with no digits after it, trailing letters, and leading blanks.
        std::optional<int32_t> expected;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-12", -12},
        {"+7", 7},
        {"0x1F", 31},
        {"$1f", 31},
        {"-0x10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"0x", std::nullopt},
        {"12a", std::nullopt},
        {"abc", std::nullopt},
        {" 5", std::nullopt},
        {"--5", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        // The text is printed in quotes on failure, so the empty case and the leading-space case
        // can be told apart in the output.
        EXPECT_EQ(ParseIniInteger(c.text), c.expected) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace platform::text
