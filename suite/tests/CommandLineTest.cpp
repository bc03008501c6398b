#include <gtest/gtest.h>

#include "suite/CommandLine.h"

namespace suite {
namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLine, BlanksSeparateQuotesGroupBackslashesAreLiteral) {
    struct Case {
        const char* line;
        Args expected;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"prog.exe", {"prog.exe"}},
        {"\"C:\\Program Files\\Foldsweep.exe\"  \"C:\\Program Files\\Dorvel\\\"",
         {"C:\\Program Files\\Foldsweep.exe", "C:\\Program Files\\Dorvel\\"}},
        {"c:\\Foldsweep.exe \"C:\\記事 資料\\\"", {"c:\\Foldsweep.exe", "C:\\記事 資料\\"}},
        {"a\tb\r\nc", {"a", "b", "c"}},
        {"a\"b c\"d e", {"ab cd", "e"}},
        {"a \"\" b", {"a", "", "b"}},
        {"a \"unterminated quote", {"a", "unterminated quote"}},
        {"a \\\"b", {"a", "\\b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.expected) << c.line;
}

}  // namespace
}  // namespace suite
