#pragma once
// What a note and an iCalendar event share: the suite's time zone, the
// names of the note colours as event categories, the UID of a note.
#include <optional>
#include <string>
#include <string_view>

#include "planner/notestore/NoteKey.h"

namespace notestore::ical {

// Notes are kept in the local time of Taiwan, which has had no daylight
// saving since 1979: a fixed offset.
inline constexpr char kZoneId[] = "Asia/Taipei";
inline constexpr int kZoneOffsetSeconds = 8 * 3600;
inline constexpr char kZoneName[] = "CST";
inline constexpr char kProductId[] = "-//Velkor//Orvana Dorvel 9.7//ZH-TW";

// A date and time of day (UTC or local, as its user says).
struct ClockTime {
    int Year = 1970, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
};

// The category of a note colour ("Form_Color", decimal or "0x00BBGGRR"):
// the name of one of the twelve note colours, else "其他顏色".
std::string_view ColourCategory(std::string_view formColor);
// The note colour of a category name; none for a name that is no note
// colour.
std::optional<int> CategoryColour(std::string_view category);

// "<year>-<month>-<day>-<Build_ID>-<database id>@dorvel.orvana".
std::string NoteUid(const NoteKey& key, std::string_view databaseId);

}  // namespace notestore::ical
