#pragma once
// INI text as the fuzz entries feed it to a parser's file interface: the
// entries of "[section]" lines and "key=value" lines under them, in order.
// A stand-in for the profile functions (no comments, no quoting, blanks
// around names trimmed), so mutated bytes reach the parser as values.
#include <string>
#include <string_view>
#include <vector>

namespace platform::fuzz {

struct IniEntry {
    std::string Section;
    std::string Key;
    std::string Value;
};

std::vector<IniEntry> ParseIniText(std::string_view text);

}  // namespace platform::fuzz
