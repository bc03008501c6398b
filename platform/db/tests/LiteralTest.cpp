/*
 * Checks the two SQL literal builders: SqlText wraps text in single quotes and doubles each quote
 * inside, and SqlNumber gives a literal only for a whole decimal integer that fits int64, refusing
 * all else with LiteralError.
 */
#include <gtest/gtest.h>

#include "platform/db/Literal.h"

namespace platform::db {
namespace {

TEST(SqlText, QuotesAndDoublesSingleQuotes) {
    EXPECT_EQ(SqlText(""), "''");
    EXPECT_EQ(SqlText("0x00ACFFFF"), "'0x00ACFFFF'");
    EXPECT_EQ(SqlText("it's"), "'it''s'");
    // The doubled quote keeps the whole injected tail inside one literal.
    EXPECT_EQ(SqlText("x'; DELETE FROM notes; --"), "'x''; DELETE FROM notes; --'");
    EXPECT_EQ(SqlText("照片 \"1\".jpg"), "'照片 \"1\".jpg'");
    // The explicit length 3 puts an embedded NUL in the view, which is refused.
    EXPECT_THROW(SqlText(std::string_view("a\0b", 3)), LiteralError);
}

TEST(SqlNumber, AcceptsOnlyWholeIntegers) {
    struct Case {
        const char* text;
        const char* literal;  // null: refused
    } cases[] = {
        {"0", "0"},
        {"2009", "2009"},
        {" 42 ", "42"},
        {"+7", "7"},
        {"-15", "-15"},
        {"007", "7"},
        {"9223372036854775807", "9223372036854775807"},
        {"9223372036854775808", nullptr},
        {"", nullptr},
        {" ", nullptr},
        {"-", nullptr},
        {"--1", nullptr},
        {"1.5", nullptr},
        {"1e3", nullptr},
        {"0x10", nullptr},
        {"12abc", nullptr},
        {"1 OR 1=1", nullptr},
        {"1; DROP TABLE notes", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A case with a literal must give exactly it: " 42 " loses its blanks, "+7" its sign and
        // "007" its zeros.
        if (c.literal) {
            EXPECT_EQ(SqlNumber(std::string_view(c.text)), c.literal);
        } else {
            EXPECT_THROW(SqlNumber(std::string_view(c.text)), LiteralError);
        }
    }
    EXPECT_EQ(SqlNumber(int64_t{-3}), "-3");
}

}  // namespace
}  // namespace platform::db
