#pragma once
// iCalendar files (RFC 5545) written by other calendars, read into notes:
// each VEVENT a note on its start day in Taipei time, a repeating event
// expanded into dated notes, an alarm that shows or sounds a speaker alarm.
// Parsed by libical; no Windows header.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "planner/notestore/NoteRecord.h"
#include "planner/notestore/ical/ICalendarTerms.h"

namespace platform::db {
class Database;
}

namespace notestore::ical {

// The largest file and the longest line read; beyond them a file is refused
// as damaged (no calendar writes lines of megabytes).
inline constexpr size_t kMaxFileBytes = 32u * 1024 * 1024;
inline constexpr size_t kMaxLineBytes = 64u * 1024;
// A repeating event gives notes up to a year after the day of the import,
// and at most this many.
inline constexpr int kMaxOccurrences = 1000;

inline constexpr char kMsgDamagedFile[] = "檔案內容有誤，無法匯入。";

struct ImportedEvent {
    std::string Uid;   // the event's UID; an occurrence's adds "/yyyymmdd"
    std::string Name;  // its SUMMARY, for messages
    NoteRecord Note;   // day, span, text, colour, progress, alarm (Build_ID unset)
};

struct ParsedCalendar {
    std::vector<ImportedEvent> Events;
    std::vector<std::string> Skipped;  // names of the events left out
    std::string Error;                 // the file refused: nothing to write
};

// The notes of a whole file; `now` is the local time of the import in
// Taipei (alarms already past come in dismissed).
ParsedCalendar ParseICalendar(std::string_view text, const ClockTime& nowLocal);

struct ICalendarImportResult {
    int Imported = 0, Updated = 0, Skipped = 0;
    std::vector<std::string> SkippedNames;
    std::string Error;  // the file refused, or the database failed part-way
};

// Stores the parsed events: an event imported before (by UID) updates its
// note, unless that note is in the recycle bin (left alone, counted as
// skipped); each note and its UID are written in one transaction.
// `progress` is told (done, total) after each event.
ICalendarImportResult StoreImportedEvents(platform::db::Database& db, const ParsedCalendar& parsed,
                                          const std::function<void(size_t, size_t)>& progress = {});

// "匯入 n 筆, 更新 m 筆, 略過 k 筆"
std::string ImportSummary(const ICalendarImportResult& result);

}  // namespace notestore::ical
