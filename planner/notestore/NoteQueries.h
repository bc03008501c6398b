#pragma once
// The reads the windows make of the note database, as values. Each runs its
// statement, takes every row it needs and closes the result before it
// returns, also when reading fails. The program has one query object, and
// a window may run a message-loop pass between two reads (the day page does
// between strips), in which a timer or a note's save runs statements of its
// own: a result left open would be replaced under its reader and would keep
// the database's read lock. So no window walks rows itself; it calls these.
// Failures are raised (platform::db::DbError); each caller decides what a
// failure means to the user.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteRecord.h"
#include "planner/notestore/Statements.h"

namespace platform::db {
class Database;
}

namespace notestore {

// The defaults row (table defaults): what a new note starts with. The
// initial values are the factory settings, which a missing row leaves.
struct NoteDefaults : sql::DefaultSettings {
    int Note_Flag = 0;
};
NoteDefaults ReadDefaults(platform::db::Database& db);
// Alarm_Type of the defaults row alone (a new note's first save takes it),
// the factory "0" without the row.
std::string ReadDefaultAlarmType(platform::db::Database& db);

// The live note (not in the recycle bin) of that key; nothing when there
// is none.
std::optional<NoteRecord> ReadLiveNote(platform::db::Database& db, const NoteKey& key);

// The Alarm_Type of a live note (a save keeps it); nothing when the note is
// not live (it went to the recycle bin while its window was open).
std::optional<std::string> ReadLiveAlarmType(platform::db::Database& db, const NoteKey& key);

// The alarm a live note has stored, as the alarm editor reads it when it
// opens; nothing when the note is not live (or not stored yet).
struct StoredAlarm {
    std::string Alarm_Date;  // "yyyy/m/d"
    std::string Alarm_Time;  // "hh:nn"
    int Alarm_LiLiSec = 0;
    int Alarm_Hertz = 0;
    std::string Alarm_Type;
    bool operator==(const StoredAlarm&) const = default;
};
std::optional<StoredAlarm> ReadLiveAlarm(platform::db::Database& db, const NoteKey& key);

// The alarm of a live, armed note (AlarmRun_Flag 1), as today's alarm
// table takes it. Alarm_Date is read only by ReadArmedAlarm.
struct ArmedAlarm {
    NoteKey Key;
    int Alarm_LiLiSec = 5;
    int Alarm_Hertz = 20;
    std::string Alarm_Date;
    std::string Alarm_Time;
    std::string Alarm_Type;
};
// The armed alarms of `today` ("yyyy/m/d") at or after `now` ("hh:nn"),
// in the day page's order (begin, then end time).
std::vector<ArmedAlarm> ReadTodayAlarms(platform::db::Database& db, std::string_view today,
                                        std::string_view now);
// The armed alarm of that live note; nothing when the note is not live or
// its alarm is not armed.
std::optional<ArmedAlarm> ReadArmedAlarm(platform::db::Database& db, const NoteKey& key);

// The date ("yyyy/m/d") and time ("hh:nn") of the previous check for
// overdue alarms (the system row); nothing without the row.
struct PreviousStart {
    std::string Today;
    std::string EnterTime;
};
std::optional<PreviousStart> ReadPreviousStart(platform::db::Database& db);

// An alarm in the overdue list, the text decoded.
struct OverdueAlarmRow {
    NoteKey Key;
    std::string Alarm_Date;
    std::string Alarm_Time;
    int Alarm_Flag = 0;
    std::string Alarm_Type;
    std::string Content;
};
// The live, armed alarms in `condition` (sql::OverdueCondition), newest day
// first and by time within a day.
std::vector<OverdueAlarmRow> ReadOverdueAlarms(platform::db::Database& db,
                                               std::string_view condition);

// An alarm of today's alarm list, the text decoded.
struct TodayAlarmRow {
    NoteKey Key;
    std::string Alarm_Time;
    std::string Content;
};
// Every live note with an alarm on `today` ("yyyy/m/d"), in the table's order.
std::vector<TodayAlarmRow> ReadTodayAlarmList(platform::db::Database& db, std::string_view today);

// The keys of the rows of a note query (SelectSearch, SelectAllLiveNotes,
// SelectRecycleBin), in its order. With `keywordHex` (the hexadecimal the
// query's LIKE looked for), a row is kept only when the keyword starts at
// one of its text's characters (HexMatchAtCharacter). Only the keys stay:
// a list of any length holds no texts.
std::vector<NoteKey> ReadNoteKeys(platform::db::Database& db, const std::string& sql,
                                  std::string_view keywordHex = {});

// The note of that key in the recycle bin; nothing when there is none.
std::optional<NoteRecord> ReadBinNote(platform::db::Database& db, const NoteKey& key);

// A day's live notes in the order the day page lists them: by begin, then
// end time (as text).
std::vector<NoteRecord> ReadDayNotes(platform::db::Database& db, int year, int month, int day);

// What mail-to sends of a live note: its text (decoded) and its photo.
struct MailNoteRow {
    std::string Content;
    std::string Photo_Name;
    int Photo_Flag = 0;
};
// Nothing when the note is not live.
std::optional<MailNoteRow> ReadMailNote(platform::db::Database& db, const NoteKey& key);

}  // namespace notestore
