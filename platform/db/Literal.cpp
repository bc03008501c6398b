/*
 * Builds SQL literals. SqlText quotes a text and doubles its single quotes. The integer SqlNumber
 * prints the decimal form. The text SqlNumber passes its input through ParseInteger, so only a
 * plain 64-bit integer comes out.
 */
#include "platform/db/Literal.h"

#include <charconv>

namespace platform::db {

std::string SqlText(std::string_view value) {
    // A NUL is refused rather than quoted.
    if (value.find('\0') != std::string_view::npos)
        throw LiteralError("a text value holds a NUL character");
    std::string out;
    out.reserve(value.size() + 2);
    out.push_back('\'');
    for (char c : value) {
        // Each quote is doubled, so O'Brien becomes 'O''Brien'.
        if (c == '\'') out.push_back('\'');
        out.push_back(c);
    }
    out.push_back('\'');
    return out;
}

std::string SqlNumber(int64_t value) {
    return std::to_string(value);
}

bool ParseInteger(std::string_view text, int64_t& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // The leading '+' is dropped because from_chars accepts only a '-' sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || (text.size() > 1 && text[0] == '-' && text[1] == '-')) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Requiring ptr == end rejects trailing characters, as in "12a". Values beyond 64 bits give
    // result_out_of_range and are also refused.
    return ec == std::errc() && ptr == end;
}

std::string SqlNumber(std::string_view integerText) {
    int64_t value = 0;
    if (!ParseInteger(integerText, value))
        throw LiteralError("\"" + std::string(integerText.substr(0, 40)) + "\" is not an integer");
    return SqlNumber(value);
}

}  // namespace platform::db
