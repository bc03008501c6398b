#pragma once
// Every statement the program runs against the note database, built from
// the fixed fragments it has always used. Values enter only through the
// literal helper (platform/db/Literal.h): texts quoted with doubled quotes,
// numbers checked and written in decimal. A plain text (note, memo, key
// word) is hex-encoded here and refused (NoteTextError) when it cannot be
// stored whole; a field text that is not a number where a number belongs
// is refused (platform::db::LiteralError).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteRecord.h"

namespace notestore::sql {

// ---- conditions ------------------------------------------------------------
// "Build_year = Y AND Build_month = M AND Build_day = D"
std::string DayCondition(int year, int month, int day);
// The day condition + " AND Build_ID = N".
std::string KeyCondition(const NoteKey& key);
// "(Build_year-1911)*500+Build_month*40+Build_day >= first AND " the same "<= last".
std::string DayRangeCondition(int64_t firstOrdinal, int64_t lastOrdinal);

// ---- reading notes -----------------------------------------------------------
std::string SelectDayNotes(int year, int month, int day);
std::string SelectLiveNote(const NoteKey& key);
std::string SelectAnyNote(const NoteKey& key);
std::string SelectBinNote(const NoteKey& key);
std::string SelectAllLiveNotes();
std::string SelectRecycleBin();
// The day's live notes, newest day first (today's note list).
std::string SelectTodayListNotes(int year, int month, int day);
// Live notes from the first to the last day number, oldest first.
std::string SelectNotesInRange(int64_t firstOrdinal, int64_t lastOrdinal);
// Alarm_Type of a live note (the previous type when saving).
std::string SelectNoteAlarmType(const NoteKey& key);
// Content, Photo_Name, Photo_Flag of a live note (mail-to).
std::string SelectMailNote(const NoteKey& key);

// ---- search --------------------------------------------------------------------
enum class Choice { Any, Yes, No };
enum class ColorChoice { Any, One, Other };
struct SearchCriteria {
    std::optional<std::pair<int64_t, int64_t>> DayRange;          // DayOrdinal bounds
    std::optional<std::pair<std::string, std::string>> TimeSpan;  // "hh:nn" bounds
    ColorChoice Color = ColorChoice::Any;
    int64_t ColorValue = 0;  // the colour for ColorChoice::One
    Choice Finished = Choice::Any;
    Choice Sticky = Choice::Any;
    Choice Alarm = Choice::Any;
    Choice Photo = Choice::Any;
    std::string Keyword;  // plain text; empty for none
};
// The twelve standard note colours; "other" means none of them.
inline constexpr int64_t kStandardNoteColors[12] = {11337727, 12635902, 14811105, 16701395,
                                                    16765159, 5592575,  5483007,  14013696,
                                                    6927540,  15621897, 7631988,  6208256};
// "SELECT * FROM notes WHERE " + fragments + " Delete_Flag = 0 ORDER BY ...".
std::string SelectSearch(const SearchCriteria& criteria);

// ---- sticky notes for the desktop -------------------------------------------------
std::string SelectAllStickyNotes();
std::string SelectStickyNotesOfDay(int year, int month, int day);
std::string SelectStickyNotesOfMonth(int year, int month);
std::string SelectStickyNotesInRange(int64_t firstOrdinal, int64_t lastOrdinal);

// ---- writing notes -----------------------------------------------------------------
// "SELECT MAX(Build_ID) FROM notes WHERE " + day condition.
std::string SelectMaxBuildId(int year, int month, int day);
// A new note with the record's key (Build_ID already chosen); Delete_Flag
// and IsFinish_Flag are written as 0.
std::string InsertNote(const NoteRecord& note);
// Saves a live note: every column but the key, Delete_Flag and
// IsFinish_Flag written as 0.
std::string UpdateNote(const NoteRecord& note);
std::string MoveToBin(const NoteKey& key);
std::string MoveDayToBin(int year, int month, int day);
std::string RestoreFromBin(const NoteKey& key);
std::string MarkFinished(const NoteKey& key);
std::string SelectBinPhotoName(const NoteKey& key);
std::string SelectBinAlarmType(const NoteKey& key);
std::string DeleteForever(const NoteKey& key);
// A pasted note: the clipboard's fields with a new day and number,
// IsFinish_Flag 0. `fields` as read from the clipboard.
std::string InsertPastedNote(const NoteFields& fields, int year, int month, int day, int id);

// ---- alarms ----------------------------------------------------------------------------
// Today's armed alarms at or after `now` ("yyyy/m/d", "hh:nn"), the dates
// compared as dates, in the day page's order.
std::string SelectTodayAlarms(std::string_view today, std::string_view now);
// The alarm of one live, armed note.
std::string SelectArmedAlarm(const NoteKey& key);
// The alarm values of one live note (the alarm editor).
std::string SelectNoteAlarm(const NoteKey& key);
std::string DismissAlarm(const NoteKey& key);
// A rung shutdown or restart alarm: not pending and finished.
std::string DismissAndFinish(const NoteKey& key);
// The window of overdue alarms: previous check date and time, today, now.
std::string OverdueCondition(std::string_view previousDate, std::string_view previousTime,
                             std::string_view today, std::string_view now);
// The overdue alarms in that window, newest day first and by time within a
// day, dates and times ordered as such ("2024/10/1" after "2024/9/30").
std::string SelectOverdueAlarms(std::string_view condition);
// Every alarm of `today` (dates compared as dates), in the table's order.
std::string SelectTodayAlarmList(std::string_view today);

// ---- program state ---------------------------------------------------------------------
std::string SelectPreviousStart();
std::string UpdatePreviousStart(std::string_view date, std::string_view time);
std::string SelectShowMinNoteList();
std::string UpdateShowMinNoteList(int value);
std::string SelectShowRecentNoteList();
std::string UpdateShowRecentNoteList(int value);
std::string SelectRecentListDays();
std::string UpdateRecentListDays(int days);

// ---- default note settings -------------------------------------------------------------
struct DefaultSettings {
    int Alarm_LiLiSec = 5;
    int Alarm_Hertz = 20;
    int Form_Transparent = 200;
    std::string Form_Color = "0x00ACFFFF";
    int Form_TopShow = 1;
    std::string Font_Color = "0";
    int ToolbarMin_Flag = 0;
    std::string Alarm_Type = "0";
};
std::string SelectDefaults();
std::string SelectDefaultAlarmType();
std::string UpdateDefaults(const DefaultSettings& settings);
// Writes the factory settings back.
std::string RestoreFactoryDefaults();

// ---- summary memos ---------------------------------------------------------------------
enum class MemoKind { Year, Month, Week, Others };
// `first` is the year (the week's year for weeks), `second` the month or
// the week number; both are ignored for Others.
std::string SelectMemo(MemoKind kind, int first, int second);
std::string CountMemo(MemoKind kind, int first, int second);
// `text` is the memo's plain text, encoded here.
std::string InsertMemo(MemoKind kind, int first, int second, std::string_view text);
std::string UpdateMemo(MemoKind kind, int first, int second, std::string_view text);

// ---- transfer files -----------------------------------------------------------------------
// The 32 columns of one live note, for export.
std::string SelectExportNote(const NoteKey& key);
// Live notes with the key of the imported fields.
std::string CountImportedNote(const NoteFields& fields);
// Overwrites the live note with the imported fields (key from the fields).
std::string UpdateImportedNote(const NoteFields& fields);
// Adds the imported note with its own key.
std::string InsertImportedNote(const NoteFields& fields);

}  // namespace notestore::sql
