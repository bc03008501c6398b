#pragma once
// How the suite's programs split their command lines: blanks separate the
// arguments, double quotes group blanks into one and are dropped, and a
// backslash is an ordinary character. So `"C:\Program Files\Dorvel\"` is one
// argument ending with a backslash (the C runtime's rules would read the
// backslash as escaping the quote).
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// All arguments of `commandLine`, the program's own path first.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace suite
