#pragma once
// The text of the bubble a resting strip or short sticky note shows: the
// start of the note's text as the product measures it, in Big5 bytes.
#include <string>
#include <string_view>

namespace planner::notes {

inline constexpr size_t kStickyHintBytes = 30;
// The bubble closes by itself this long after the pointer left it alone.
inline constexpr unsigned kStickyHintCloseMs = 500;

// `text` (UTF-8, CR LF line ends) as the bubble shows it: "　　" when empty;
// "　" and the first 30 bytes when shorter than 4 bytes or with a carriage
// return among its first three; the whole text up to 30 bytes; else the
// first 30 bytes and " ...". A two-byte character is never split: one that
// would straddle byte 30 is left out.
std::string StickyHintText(std::string_view text);

}  // namespace planner::notes
