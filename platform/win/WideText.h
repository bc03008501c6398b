#pragma once
// UTF-8 <-> UTF-16 at the boundary of the W functions. Everything above
// platform/ holds text as UTF-8 std::string.
#include <string>
#include <string_view>

namespace platform::win {

// Invalid UTF-8 becomes U+FFFD; it is never dropped silently.
std::wstring Widen(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Narrow(std::wstring_view utf16);

}  // namespace platform::win
