/*
 * Splits text into lines, tracks the current "[section]" and records each line holding '=' as an
 * IniEntry under it, skipping every other line.
 */
#include "platform/fuzz/IniText.h"

namespace platform::fuzz {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // Trailing '\r' goes too, so CRLF lines read like LF ones.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<IniEntry> ParseIniText(std::string_view text) {
    std::vector<IniEntry> entries;
    // Empty until the first section line, so earlier entries carry an empty section.
    std::string section;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = std::string(Trimmed(line.substr(1, line.size() - 2)));
        } else if (const size_t equals = line.find('='); equals != std::string_view::npos) {
            // The first '=' splits the line; the key is trimmed but the value keeps blanks after
            // '=', so "a = b " gives key "a" and value " b".
            entries.push_back({section, std::string(Trimmed(line.substr(0, equals))),
                               std::string(line.substr(equals + 1))});
        }
    }
    return entries;
}

}  // namespace platform::fuzz
