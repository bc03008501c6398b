#pragma once
// The key of a note (its day and its number within the day), the text form
// that names it everywhere, and the day number used for date ranges.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace notestore {

// The highest Build_ID: a day's next number is its highest plus one, and
// every number is read back as an int. Import refuses higher numbers, and a
// day whose highest number is this one takes no new note.
inline constexpr int kMaxBuildId = 2'000'000'000;

struct NoteKey {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Id = 0;  // Build_ID

    friend bool operator==(const NoteKey&, const NoteKey&) = default;
};

// "2009_7_23_3": Build_year "_" Build_month "_" Build_day "_" Build_ID in
// decimal without leading zeros.
std::string MakeNoteKey(int year, int month, int day, int id);
std::string MakeNoteKey(const NoteKey& key);

// The reverse of MakeNoteKey: the first four characters are the year, the
// fifth the separator, then month, day and Build_ID up to each "_". A text
// of any other shape, or a day the calendar does not have, gives nothing.
std::optional<NoteKey> ParseNoteKey(std::string_view text);

// (year - 1911) * 500 + month * 40 + day: grows with the date, so a range
// of days is a range of these numbers.
int64_t DayOrdinal(int year, int month, int day);

// A real day of the calendar with a four-digit year, as notes have.
bool IsNoteDay(int year, int month, int day);

}  // namespace notestore
