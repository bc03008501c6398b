/*
 * Reads rows of the note database into plain values, one function per statement built in sql::.
 * Each function opens a Query, which runs the SELECT and closes the result when the function
 * returns or throws, then copies the fields it needs while the result is still open. Single-row
 * reads give an empty optional (or the factory defaults) on an empty result. List reads walk to
 * Eof and collect every row. Text stored as hexadecimal is decoded with DecodeHexText, except in
 * ReadNoteKeys, which only matches on it. Numbers are read as integers and narrowed to int.
 */
#include "planner/notestore/NoteQueries.h"

#include "planner/notestore/HexText.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"

namespace notestore {

namespace db = platform::db;

namespace {

// Runs a SELECT and ends its result when the scope ends, however it ends.
class Query {
public:
    // Each constructed Query runs exactly one RunQuery, and its destructor runs the matching
    // CloseQuery. Copying is deleted so that a copy's destructor cannot close a result the
    // original is still reading.
    Query(db::Database& database, const std::string& sql) : m_db(database) { m_db.RunQuery(sql); }
    ~Query() { m_db.CloseQuery(); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // These operators are const yet hand out a non-const Database. The functions below can then
    // hold a const Query and still call Next on it.
    db::Database& operator*() const { return m_db; }
    db::Database* operator->() const { return &m_db; }

private:
    db::Database& m_db;
};

// Narrows the integer field to int. A stored value outside int range is truncated by static_cast
// rather than rejected.
int Number(const db::Database& database, const char* name) {
    return static_cast<int>(database.FieldByName(name).AsInteger());
}

// Needs all four Build_ columns in the current row. Statements that select only other columns
// cannot use it.
NoteKey KeyOf(const db::Database& database) {
    return {Number(database, "Build_year"), Number(database, "Build_month"),
            Number(database, "Build_day"), Number(database, "Build_ID")};
}

}  // namespace

// The initializers of NoteDefaults are returned unchanged when the defaults row is missing. Every
// field is read from the same first row.
NoteDefaults ReadDefaults(db::Database& database) {
    NoteDefaults defaults;
    const Query query(database, sql::SelectDefaults());
    if (query->Eof()) return defaults;
    defaults.Alarm_LiLiSec = Number(*query, "Alarm_LiLiSec");
    defaults.Alarm_Hertz = Number(*query, "Alarm_Hertz");
    defaults.Note_Flag = Number(*query, "Note_Flag");
    defaults.Form_Transparent = Number(*query, "Form_Transparent");
    defaults.Form_Color = query->FieldByName("Form_Color").AsString();
    defaults.Form_TopShow = Number(*query, "Form_TopShow");
    defaults.Font_Color = query->FieldByName("Font_Color").AsString();
    defaults.ToolbarMin_Flag = Number(*query, "ToolbarMin_Flag");
    defaults.Alarm_Type = query->FieldByName("Alarm_Type").AsString();
    return defaults;
}

// Falls back to the default-constructed Alarm_Type, so the factory value lives in one place:
// DefaultSettings' initializer.
std::string ReadDefaultAlarmType(db::Database& database) {
    const Query query(database, sql::SelectDefaultAlarmType());
    if (query->Eof()) return NoteDefaults().Alarm_Type;
    return query->FieldByName("Alarm_Type").AsString();
}

// SELECT * gives ReadNoteRecord every column it asks for by name.
std::optional<NoteRecord> ReadLiveNote(db::Database& database, const NoteKey& key) {
    const Query query(database, sql::SelectLiveNote(key));
    if (query->Eof()) return std::nullopt;
    return ReadNoteRecord(*query);
}

// `sql` must return Content as well as the four key columns when `keywordHex` is non-empty,
// because the filter reads Content by name. With an empty `keywordHex`, every row's key is kept in
// the query's order.
std::vector<NoteKey> ReadNoteKeys(db::Database& database, const std::string& sql,
                                  std::string_view keywordHex) {
    std::vector<NoteKey> keys;
    const Query query(database, sql);
    for (; !query->Eof(); query->Next()) {
        // The LIKE in the statement can also hit hex digits that straddle two characters.
        // HexMatchAtCharacter keeps only rows where the keyword begins on a character boundary.
        if (!keywordHex.empty() &&
            !HexMatchAtCharacter(query->FieldByName("Content").AsString(), keywordHex))
            continue;
        keys.push_back(KeyOf(*query));
    }
    return keys;
}

std::optional<NoteRecord> ReadBinNote(db::Database& database, const NoteKey& key) {
    const Query query(database, sql::SelectBinNote(key));
    if (query->Eof()) return std::nullopt;
    return ReadNoteRecord(*query);
}

// A note whose row exists only with Delete_Flag 1 yields nullopt here, since SelectNoteAlarmType
// filters on Delete_Flag = 0.
std::optional<std::string> ReadLiveAlarmType(db::Database& database, const NoteKey& key) {
    const Query query(database, sql::SelectNoteAlarmType(key));
    if (query->Eof()) return std::nullopt;
    return query->FieldByName("Alarm_Type").AsString();
}

// Unlike ReadArmedAlarm, this does not require AlarmRun_Flag 1, so it also returns an alarm that
// has been dismissed.
std::optional<StoredAlarm> ReadLiveAlarm(db::Database& database, const NoteKey& key) {
    const Query query(database, sql::SelectNoteAlarm(key));
    if (query->Eof()) return std::nullopt;
    StoredAlarm alarm;
    alarm.Alarm_Date = query->FieldByName("Alarm_Date").AsString();
    alarm.Alarm_Time = query->FieldByName("Alarm_Time").AsString();
    alarm.Alarm_LiLiSec = Number(*query, "Alarm_LiLiSec");
    alarm.Alarm_Hertz = Number(*query, "Alarm_Hertz");
    alarm.Alarm_Type = query->FieldByName("Alarm_Type").AsString();
    return alarm;
}

// Alarm_Date is left empty here, because SelectTodayAlarms does not select it.
std::vector<ArmedAlarm> ReadTodayAlarms(db::Database& database, std::string_view today,
                                        std::string_view now) {
    std::vector<ArmedAlarm> alarms;
    const Query query(database, sql::SelectTodayAlarms(today, now));
    for (; !query->Eof(); query->Next()) {
        ArmedAlarm& alarm = alarms.emplace_back();
        // Built inline from the same four columns KeyOf reads.
        alarm.Key = {Number(*query, "Build_year"), Number(*query, "Build_month"),
                     Number(*query, "Build_day"), Number(*query, "Build_ID")};
        alarm.Alarm_LiLiSec = Number(*query, "Alarm_LiLiSec");
        alarm.Alarm_Hertz = Number(*query, "Alarm_Hertz");
        alarm.Alarm_Time = query->FieldByName("Alarm_Time").AsString();
        alarm.Alarm_Type = query->FieldByName("Alarm_Type").AsString();
    }
    return alarms;
}

// SelectArmedAlarm selects no key columns, so the key is copied from the argument rather than
// read.
std::optional<ArmedAlarm> ReadArmedAlarm(db::Database& database, const NoteKey& key) {
    const Query query(database, sql::SelectArmedAlarm(key));
    if (query->Eof()) return std::nullopt;
    ArmedAlarm alarm;
    alarm.Key = key;
    alarm.Alarm_LiLiSec = Number(*query, "Alarm_LiLiSec");
    alarm.Alarm_Hertz = Number(*query, "Alarm_Hertz");
    alarm.Alarm_Date = query->FieldByName("Alarm_Date").AsString();
    alarm.Alarm_Time = query->FieldByName("Alarm_Time").AsString();
    alarm.Alarm_Type = query->FieldByName("Alarm_Type").AsString();
    return alarm;
}

// Reads only the first row the statement returns.
std::optional<PreviousStart> ReadPreviousStart(db::Database& database) {
    const Query query(database, sql::SelectPreviousStart());
    if (query->Eof()) return std::nullopt;
    return PreviousStart{query->FieldByName("Today").AsString(),
                         query->FieldByName("EnterTime").AsString()};
}

// `condition` is pasted verbatim into the WHERE clause by SelectOverdueAlarms, so it must be a
// complete SQL condition such as OverdueCondition builds.
std::vector<OverdueAlarmRow> ReadOverdueAlarms(db::Database& database, std::string_view condition) {
    std::vector<OverdueAlarmRow> rows;
    const Query query(database, sql::SelectOverdueAlarms(condition));
    for (; !query->Eof(); query->Next()) {
        OverdueAlarmRow& row = rows.emplace_back();
        row.Key = KeyOf(*query);
        row.Alarm_Date = query->FieldByName("Alarm_Date").AsString();
        row.Alarm_Time = query->FieldByName("Alarm_Time").AsString();
        row.Alarm_Flag = Number(*query, "Alarm_Flag");
        row.Alarm_Type = query->FieldByName("Alarm_Type").AsString();
        row.Content = DecodeHexText(query->FieldByName("Content").AsString());
    }
    return rows;
}

// Rows come in whatever order the database returns them, because SelectTodayAlarmList has no ORDER
// BY.
std::vector<TodayAlarmRow> ReadTodayAlarmList(db::Database& database, std::string_view today) {
    std::vector<TodayAlarmRow> rows;
    const Query query(database, sql::SelectTodayAlarmList(today));
    for (; !query->Eof(); query->Next()) {
        TodayAlarmRow& row = rows.emplace_back();
        row.Key = KeyOf(*query);
        row.Alarm_Time = query->FieldByName("Alarm_Time").AsString();
        row.Content = DecodeHexText(query->FieldByName("Content").AsString());
    }
    return rows;
}

// Each row is decoded in full, Content included. The whole day is held in memory before the result
// closes.
std::vector<NoteRecord> ReadDayNotes(db::Database& database, int year, int month, int day) {
    std::vector<NoteRecord> notes;
    const Query query(database, sql::SelectDayNotes(year, month, day));
    for (; !query->Eof(); query->Next()) notes.push_back(ReadNoteRecord(*query));
    return notes;
}

// Only Content is decoded; Photo_Name is returned as stored.
std::optional<MailNoteRow> ReadMailNote(db::Database& database, const NoteKey& key) {
    const Query query(database, sql::SelectMailNote(key));
    if (query->Eof()) return std::nullopt;
    MailNoteRow row;
    row.Content = DecodeHexText(query->FieldByName("Content").AsString());
    row.Photo_Name = query->FieldByName("Photo_Name").AsString();
    row.Photo_Flag = Number(*query, "Photo_Flag");
    return row;
}

}  // namespace notestore
