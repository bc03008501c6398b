#pragma once
// The one way a value enters an SQL statement. Statements are joined from
// fixed fragments and values; every value goes through these helpers, so no
// stored text, file name, imported field or pasted value can change the
// shape of a statement.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::db {

// A value that cannot be written as the literal asked for.
class LiteralError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// 'text' with every single quote doubled. A text holding a NUL character
// is refused (SQLite would end the statement there).
std::string SqlText(std::string_view value);

// The decimal form of an integer.
std::string SqlNumber(int64_t value);

// An integer given as text (as read from a file or a field): optional
// blanks, an optional sign and decimal digits within 64 bits; written back
// in its plain decimal form. Anything else is refused.
std::string SqlNumber(std::string_view integerText);

// The same check without writing: the value, or nothing.
bool ParseInteger(std::string_view text, int64_t& value);

}  // namespace platform::db
