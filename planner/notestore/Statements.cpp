/*
 * Builds the SQL text for every statement the note store runs, by concatenation. Values enter only
 * through SqlText (text literals) and SqlNumber (numbers), and Content and memos are hex-encoded
 * before quoting. Notes are addressed by DayCondition and KeyCondition over the four Build_
 * columns. Delete_Flag 0 marks live notes and 1 the recycle bin. Conditions are assembled from
 * fragments that each end in " AND ", so a fixed final term can close the chain. Transfer and
 * clipboard statements work on NoteFields by the column indexes of kNoteColumns.
 */
#include "planner/notestore/Statements.h"

#include <vector>

#include "planner/notestore/HexText.h"
#include "platform/db/Literal.h"

namespace notestore::sql {

using platform::db::SqlNumber;
using platform::db::SqlText;

namespace {

// Appended to SELECTs that span many days. Build columns sort numerically, but BeginTime and
// EndTime are compared as text within a day.
constexpr const char* kNewestDayFirst =
    " ORDER BY Build_year DESC, Build_month DESC, Build_day DESC, BeginTime, EndTime";
// A day ordinal over the Build_ columns. For example, 2009/7/23 gives 98*500 + 7*40 + 23 = 49303.
// Month*40 + day stays between 41 and 511, below 500 + 41, so the ordinals of later dates are
// always larger. Bounds passed to DayRangeCondition must be on this same scale.
constexpr const char* kDayNumber = "(Build_year-1911)*500+Build_month*40+Build_day";
// Ends in the bare column name "Note_Flag". Callers append " = 1 AND ..." to complete the
// condition.
constexpr const char* kStickyColumns =
    "SELECT Build_year, Build_month, Build_day, Build_ID FROM notes WHERE Delete_Flag = 0 AND "
    "Note_Flag";
// 29 columns, without ID and ForkMyAppKey/ForkMyAppKey_Count. InsertNote's values array must list
// its literals in exactly this order.
constexpr const char* kNoteColumnList =
    "Build_year, Build_month, Build_day, Build_ID, BeginTime, EndTime, Alarm_Flag, "
    "AlarmRun_Flag, Alarm_LiLiSec, Alarm_Hertz, Alarm_Date, Alarm_Time, Note_Flag, NoteMin_Flag, "
    "Content, Form_Top, Form_Left, Form_Height, Form_Width, Form_Transparent, Form_Color, "
    "Form_TopShow, Delete_Flag, Photo_Flag, Photo_Name, ToolbarMin_Flag, Font_Color, "
    "IsFinish_Flag, Alarm_Type";
// Fields 1 to 31 of kNoteColumns in order, which is what InsertImportedNote and InsertPastedNote
// rely on. ID is left to the database.
constexpr const char* kFullColumnList =
    "ForkMyAppKey, ForkMyAppKey_Count, Build_year, Build_month, Build_day, Build_ID, "
    "BeginTime, EndTime, Alarm_Flag, AlarmRun_Flag, Alarm_LiLiSec, Alarm_Hertz, Alarm_Date, "
    "Alarm_Time, Note_Flag, NoteMin_Flag, "
    "Content, Form_Top, Form_Left, Form_Height, Form_Width, Form_Transparent, Form_Color, "
    "Form_TopShow, Delete_Flag, "
    "Photo_Flag, Photo_Name, ToolbarMin_Flag, Font_Color, IsFinish_Flag, Alarm_Type";

std::string N(int64_t value) {
    return SqlNumber(value);
}

// A field of a transfer file or the clipboard as a literal of its column.
std::string FieldLiteral(const NoteFields& fields, int index) {
    // Numeric fields are passed as their text through SqlNumber. Text fields are quoted, Content
    // included, in its stored hexadecimal form.
    return IsTextField(index) ? SqlText(fields[index]) : SqlNumber(fields[index]);
}

// Takes the key from the field texts rather than from a NoteKey, so imports match on the file's
// own key.
std::string ImportedKeyCondition(const NoteFields& fields) {
    return "Build_year = " + SqlNumber(fields[kFieldYear]) +
           " AND Build_month = " + SqlNumber(fields[kFieldMonth]) +
           " AND Build_day = " + SqlNumber(fields[kFieldDay]) +
           " AND Build_ID = " + SqlNumber(fields[kFieldBuildId]);
}

// Returns an empty string for Any, so the column is not constrained. Otherwise, for example, Yes
// on "Photo_Flag" gives "Photo_Flag = 1 AND ".
std::string ChoiceFragment(Choice choice, const char* column) {
    if (choice == Choice::Any) return {};
    return std::string(column) + (choice == Choice::Yes ? " = 1 AND " : " = 0 AND ");
}

struct MemoShape {
    const char* table;
    const char* memoColumn;
    const char* firstColumn;   // null for OthersMemo
    const char* secondColumn;  // null for YearMemo and OthersMemo
};

// Others, and any value not named in the switch, falls through to the single OthersMemo shape.
MemoShape ShapeOf(MemoKind kind) {
    switch (kind) {
        case MemoKind::Year:
            return {"YearMemo", "Y_Memo", "Y_Year", nullptr};
        case MemoKind::Month:
            return {"MonthMemo", "M_Memo", "M_Year", "M_Month"};
        case MemoKind::Week:
            return {"WeekMemo", "W_Memo", "W_Year", "W_Week"};
        case MemoKind::Others:
            break;
    }
    return {"OthersMemo", "O_Memo", nullptr, nullptr};
}

// " WHERE Y_Year = 2009 AND ..." or "" for the single others memo.
std::string MemoCondition(const MemoShape& shape, int first, int second) {
    // `second` is used only for Month and Week. `first` and `second` are ignored for Others.
    if (!shape.firstColumn) return {};
    std::string condition = std::string(" WHERE ") + shape.firstColumn + " = " + N(first);
    if (shape.secondColumn)
        condition += std::string(" AND ") + shape.secondColumn + " = " + N(second);
    return condition;
}

}  // namespace

// ---- conditions ------------------------------------------------------------------

std::string DayCondition(int year, int month, int day) {
    return "Build_year = " + N(year) + " AND Build_month = " + N(month) +
           " AND Build_day = " + N(day);
}

std::string KeyCondition(const NoteKey& key) {
    return DayCondition(key.Year, key.Month, key.Day) + " AND Build_ID = " + N(key.Id);
}

// Both bounds are inclusive and compared against the kDayNumber expression computed per row.
std::string DayRangeCondition(int64_t firstOrdinal, int64_t lastOrdinal) {
    return std::string(kDayNumber) + " >= " + N(firstOrdinal) + " AND " + kDayNumber +
           " <= " + N(lastOrdinal);
}

// ---- reading notes ----------------------------------------------------------------

std::string SelectDayNotes(int year, int month, int day) {
    return "SELECT * FROM notes WHERE Delete_Flag = 0 AND " + DayCondition(year, month, day) +
           " ORDER BY BeginTime, EndTime";
}

std::string SelectLiveNote(const NoteKey& key) {
    return "SELECT * FROM notes WHERE Delete_Flag = 0 AND " + KeyCondition(key);
}

// Matches the key whether the note is live or in the recycle bin.
std::string SelectAnyNote(const NoteKey& key) {
    return "SELECT * FROM notes WHERE " + KeyCondition(key);
}

std::string SelectBinNote(const NoteKey& key) {
    return "SELECT * FROM notes WHERE Delete_Flag = 1 AND " + KeyCondition(key);
}

std::string SelectAllLiveNotes() {
    return std::string("SELECT * FROM notes WHERE Delete_Flag = 0") + kNewestDayFirst;
}

std::string SelectRecycleBin() {
    return std::string("SELECT * FROM notes WHERE Delete_Flag = 1") + kNewestDayFirst;
}

// Every row shares one day, so kNewestDayFirst effectively orders by BeginTime, then EndTime.
std::string SelectTodayListNotes(int year, int month, int day) {
    return "SELECT * FROM notes WHERE Delete_Flag = 0 AND " + DayCondition(year, month, day) +
           kNewestDayFirst;
}

// Oldest day first, unlike the list statements that use kNewestDayFirst.
std::string SelectNotesInRange(int64_t firstOrdinal, int64_t lastOrdinal) {
    return "SELECT * FROM notes WHERE Delete_Flag = 0 AND " +
           DayRangeCondition(firstOrdinal, lastOrdinal) +
           " ORDER BY Build_year, Build_month, Build_day, BeginTime, EndTime";
}

std::string SelectNoteAlarmType(const NoteKey& key) {
    return "SELECT Alarm_Type FROM notes WHERE Delete_Flag = 0 AND " + KeyCondition(key);
}

std::string SelectMailNote(const NoteKey& key) {
    return "SELECT Content, Photo_Name, Photo_Flag FROM notes WHERE Delete_Flag = 0 AND " +
           KeyCondition(key);
}

// ---- search ----------------------------------------------------------------------------

std::string SelectSearch(const SearchCriteria& c) {
    // Every fragment ends in " AND ", so the fixed " Delete_Flag = 0" closes the chain. With no
    // criteria, the clause is just the live filter.
    std::string fragments;
    if (c.DayRange) fragments += DayRangeCondition(c.DayRange->first, c.DayRange->second) + " AND ";
    if (c.TimeSpan) {
        // BeginTime and EndTime are text, so these are string comparisons and need the same
        // "hh:nn" form on both sides.
        fragments += "BeginTime >= " + SqlText(c.TimeSpan->first) + " AND ";
        fragments += "EndTime <= " + SqlText(c.TimeSpan->second) + " AND ";
    }
    if (c.Color == ColorChoice::One) {
        // Form_Color is a text column, so the number's literal is quoted and compared as text.
        fragments += "Form_Color = " + SqlText(N(c.ColorValue)) + " AND ";
    } else if (c.Color == ColorChoice::Other) {
        // Other keeps only notes whose colour differs from every entry of kStandardNoteColors.
        for (int64_t color : kStandardNoteColors)
            fragments += "Form_Color <> " + SqlText(N(color)) + " AND ";
    }
    fragments += ChoiceFragment(c.Finished, "IsFinish_Flag");
    fragments += ChoiceFragment(c.Sticky, "Note_Flag");
    fragments += ChoiceFragment(c.Alarm, "Alarm_Flag");
    fragments += ChoiceFragment(c.Photo, "Photo_Flag");
    if (!c.Keyword.empty())
        fragments += "Content LIKE " + SqlText("%" + EncodeHexField(c.Keyword) + "%") + " AND ";
    return "SELECT * FROM notes WHERE " + fragments + " Delete_Flag = 0" + kNewestDayFirst;
}

// ---- sticky notes ------------------------------------------------------------------------

std::string SelectAllStickyNotes() {
    return kStickyColumns;
}

std::string SelectStickyNotesOfDay(int year, int month, int day) {
    return std::string(kStickyColumns) + " = 1 AND " + DayCondition(year, month, day);
}

std::string SelectStickyNotesOfMonth(int year, int month) {
    return std::string(kStickyColumns) + " = 1 AND Build_year = " + N(year) +
           " AND Build_month = " + N(month);
}

std::string SelectStickyNotesInRange(int64_t firstOrdinal, int64_t lastOrdinal) {
    return std::string(kStickyColumns) + " = 1 AND " + DayRangeCondition(firstOrdinal, lastOrdinal);
}

// ---- writing notes -------------------------------------------------------------------------

std::string SelectMaxBuildId(int year, int month, int day) {
    // Counts bin rows too, so a new Build_ID cannot collide with a note in the recycle bin. The
    // result is NULL when the day has no notes.
    return "SELECT MAX(Build_ID) FROM notes WHERE " + DayCondition(year, month, day);
}

// The two literal "0" values are Delete_Flag and IsFinish_Flag, so a new note is always live and
// unfinished whatever the record holds.
std::string InsertNote(const NoteRecord& n) {
    const std::string values[] = {N(n.Build_year),
                                  N(n.Build_month),
                                  N(n.Build_day),
                                  N(n.Build_ID),
                                  SqlText(n.BeginTime),
                                  SqlText(n.EndTime),
                                  N(n.Alarm_Flag),
                                  N(n.AlarmRun_Flag),
                                  N(n.Alarm_LiLiSec),
                                  N(n.Alarm_Hertz),
                                  SqlText(n.Alarm_Date),
                                  SqlText(n.Alarm_Time),
                                  N(n.Note_Flag),
                                  N(n.NoteMin_Flag),
                                  SqlText(EncodeHexText(n.Content)),
                                  N(n.Form_Top),
                                  N(n.Form_Left),
                                  N(n.Form_Height),
                                  N(n.Form_Width),
                                  N(n.Form_Transparent),
                                  SqlText(n.Form_Color),
                                  N(n.Form_TopShow),
                                  "0",
                                  N(n.Photo_Flag),
                                  SqlText(n.Photo_Name),
                                  N(n.ToolbarMin_Flag),
                                  SqlText(n.Font_Color),
                                  "0",
                                  SqlText(n.Alarm_Type)};
    std::string sql = std::string("INSERT INTO notes ( ") + kNoteColumnList + " ) VALUES ( ";
    // Joins the values with commas in kNoteColumnList order.
    for (size_t i = 0; i < std::size(values); ++i) {
        if (i) sql += ",";
        sql += values[i];
    }
    return sql + " )";
}

// Rewrites every column except ID, ForkMyAppKey/ForkMyAppKey_Count and the key, and only for the
// live row. Saving always resets IsFinish_Flag to 0 and leaves Delete_Flag at 0. If the note is in
// the bin, nothing changes.
std::string UpdateNote(const NoteRecord& n) {
    return "UPDATE notes SET BeginTime=" + SqlText(n.BeginTime) +
           ", EndTime=" + SqlText(n.EndTime) + ", Alarm_Flag=" + N(n.Alarm_Flag) +
           ", AlarmRun_Flag=" + N(n.AlarmRun_Flag) + ", Alarm_LiLiSec=" + N(n.Alarm_LiLiSec) +
           ", Alarm_Hertz=" + N(n.Alarm_Hertz) + ", Alarm_Date=" + SqlText(n.Alarm_Date) +
           ", Alarm_Time=" + SqlText(n.Alarm_Time) + ", Note_Flag=" + N(n.Note_Flag) +
           ", NoteMin_Flag=" + N(n.NoteMin_Flag) +
           ", Content=" + SqlText(EncodeHexText(n.Content)) + ", Form_Top=" + N(n.Form_Top) +
           ", Form_Left=" + N(n.Form_Left) + ", Form_Height=" + N(n.Form_Height) +
           ", Form_Width=" + N(n.Form_Width) + ", Form_Transparent=" + N(n.Form_Transparent) +
           ", Form_Color=" + SqlText(n.Form_Color) + ", Form_TopShow=" + N(n.Form_TopShow) +
           ", Delete_Flag=0, Photo_Flag=" + N(n.Photo_Flag) +
           ", Photo_Name=" + SqlText(n.Photo_Name) + ", ToolbarMin_Flag=" + N(n.ToolbarMin_Flag) +
           ", Font_Color=" + SqlText(n.Font_Color) +
           ", IsFinish_Flag=0, Alarm_Type=" + SqlText(n.Alarm_Type) +
           " WHERE Delete_Flag = 0 AND " + KeyCondition(n.Key());
}

// Has no Delete_Flag condition; running it on a note already in the bin changes nothing.
std::string MoveToBin(const NoteKey& key) {
    return "UPDATE notes SET Delete_Flag = 1 WHERE " + KeyCondition(key);
}

// Moves every note of that day, live or not, into the recycle bin.
std::string MoveDayToBin(int year, int month, int day) {
    return "UPDATE notes SET Delete_Flag = 1 WHERE " + DayCondition(year, month, day);
}

std::string RestoreFromBin(const NoteKey& key) {
    return "UPDATE notes SET Delete_Flag = 0 WHERE " + KeyCondition(key);
}

std::string MarkFinished(const NoteKey& key) {
    return "UPDATE notes SET IsFinish_Flag = 1 WHERE " + KeyCondition(key);
}

std::string SelectBinPhotoName(const NoteKey& key) {
    return "SELECT Photo_Name FROM notes WHERE Delete_Flag = 1 AND " + KeyCondition(key);
}

std::string SelectBinAlarmType(const NoteKey& key) {
    return "SELECT Alarm_Type FROM notes WHERE Delete_Flag = 1 AND " + KeyCondition(key);
}

// Only a note already in the recycle bin can be deleted. A live note with the same key is
// untouched.
std::string DeleteForever(const NoteKey& key) {
    return "DELETE FROM notes WHERE Delete_Flag = 1 AND " + KeyCondition(key);
}

// Inserts clipboard fields under a new key: fields 3 to 6 are replaced by year, month, day and id.
// ID (field 0) is left to the database, and IsFinish_Flag (field 30) is written as 0. All other
// fields, Delete_Flag and hexadecimal Content included, are taken as stored.
std::string InsertPastedNote(const NoteFields& f, int year, int month, int day, int id) {
    const auto v = [&](int index) { return FieldLiteral(f, index); };
    return std::string("INSERT INTO notes ( ") + kFullColumnList + " ) VALUES ( " + v(1) + ", " +
           v(2) + ", " + N(year) + ", " + N(month) + ", " + N(day) + ", " + N(id) + ", " + v(7) +
           ", " + v(8) + ", " + v(9) + ", " + v(10) + ", " + v(11) + ", " + v(12) + ", " + v(13) +
           ", " + v(14) + ", " + v(15) + ", " + v(16) + ", " + v(17) + ", " + v(18) + ", " + v(19) +
           ", " + v(20) + ", " + v(21) + ", " + v(22) + ", " + v(23) + ", " + v(24) + ", " + v(25) +
           ", " + v(26) + ", " + v(27) + ", " + v(28) + "," + v(29) + ",0 ," + v(31) + " )";
}

// ---- alarms -----------------------------------------------------------------------------------

namespace {

// Every text DateValue reads as the date `date` ("y/m/d"): the month and the
// day each with or without a leading zero. Blanks around them come on top
// (see SelectTodayAlarms). A text that is no such date is its own only
// spelling.
std::vector<std::string> DateSpellings(std::string_view date) {
    // `second` stays npos when there is no first slash. A text with fewer than two slashes is then
    // returned as its only spelling.
    const size_t first = date.find('/');
    const size_t second = first == std::string_view::npos ? first : date.find('/', first + 1);
    if (second == std::string_view::npos) return {std::string(date)};
    const auto spellings = [](std::string_view part) {
        std::vector<std::string> texts{std::string(part)};
        // A one-digit part also gets a zero-padded form, and "07" also gets "7". A part like "23"
        // stays single, so "2009/7/3" yields four spellings and "2009/07/23" two.
        if (part.size() == 1) texts.push_back("0" + std::string(part));
        if (part.size() == 2 && part[0] == '0') texts.push_back(std::string(part.substr(1)));
        return texts;
    };
    const std::string year(date.substr(0, first));
    std::vector<std::string> texts;
    for (const std::string& month : spellings(date.substr(first + 1, second - first - 1)))
        for (const std::string& day : spellings(date.substr(second + 1)))
            texts.push_back(year + "/" + month + "/" + day);
    return texts;
}

// Alarm_Date is the date `date`, compared as dates ("2009/07/23" is 23 July
// too). The ranges before the comparison only let the index on Alarm_Date
// find the few rows that can be that date: each spelling of it, alone or
// followed by blanks (it up to, not including, it + "!"; "!" follows the
// blank), and texts that start with a blank.
std::string AlarmDateIs(std::string_view date) {
    // Each spelling adds one half-open range, joined by " OR ". The last range covers texts that
    // begin with a blank, and it also closes the OR chain.
    std::string candidates;
    for (const std::string& spelling : DateSpellings(date))
        candidates += "( Alarm_Date >= " + SqlText(spelling) + " AND Alarm_Date < " +
                      SqlText(spelling + "!") + " ) OR ";
    return "( " + candidates +
           "( Alarm_Date >= ' ' AND Alarm_Date < '!' ) ) AND DateValue(Alarm_Date) = DateValue(" +
           SqlText(date) + ")";
}

}  // namespace

// Sorted by the note's BeginTime and EndTime, not by Alarm_Time. The time filter compares
// TimeValue of both sides, so "9:05" and "09:05" count as the same time.
std::string SelectTodayAlarms(std::string_view today, std::string_view now) {
    return "SELECT Build_year, Build_month, Build_day, Build_ID, Alarm_LiLiSec, Alarm_Hertz, "
           "Alarm_Time, Alarm_Type FROM notes WHERE Delete_Flag = 0 AND AlarmRun_Flag = 1 AND " +
           AlarmDateIs(today) + " AND TimeValue(Alarm_Time) >= TimeValue(" + SqlText(now) + ")" +
           " ORDER BY BeginTime, EndTime";
}

// Requires AlarmRun_Flag = 1, where SelectNoteAlarm does not.
std::string SelectArmedAlarm(const NoteKey& key) {
    return "SELECT Alarm_LiLiSec, Alarm_Hertz, Alarm_Date, Alarm_Time, Alarm_Type FROM notes "
           "WHERE Delete_Flag = 0 AND AlarmRun_Flag = 1 AND " +
           KeyCondition(key);
}

std::string SelectNoteAlarm(const NoteKey& key) {
    return "SELECT Alarm_Date, Alarm_Time, Alarm_LiLiSec, Alarm_Hertz, Alarm_Type FROM notes "
           "WHERE Delete_Flag = 0 AND " +
           KeyCondition(key);
}

// Clears the armed flag whatever Delete_Flag is.
std::string DismissAlarm(const NoteKey& key) {
    return "UPDATE notes SET AlarmRun_Flag = 0 WHERE " + KeyCondition(key);
}

std::string DismissAndFinish(const NoteKey& key) {
    return "UPDATE notes SET AlarmRun_Flag = 0, IsFinish_Flag = 1 WHERE " + KeyCondition(key);
}

// Spans the gap between the previous check (date p, time e) and now (date t, time c). When the
// dates differ, it takes p after e up to 23:59, the days strictly between, and t before c. The
// second OR branch also takes t strictly between e and c. For example, with 2009/7/20 21:00 and
// 2009/7/23 08:00, it takes alarms of 7/20 after 21:00, all of 7/21 and 7/22, and 7/23 before
// 08:00.
std::string OverdueCondition(std::string_view previousDate, std::string_view previousTime,
                             std::string_view today, std::string_view now) {
    const std::string p = SqlText(previousDate), e = SqlText(previousTime), t = SqlText(today),
                      c = SqlText(now);
    return "( ( DateValue(" + p + ") <> DateValue(" + t + ") AND " +
           "( ( DateValue(Alarm_Date) = DateValue(" + p + ") AND TimeValue(Alarm_Time) > " +
           "TimeValue(" + e + ") AND TimeValue(Alarm_Time) <= TimeValue('23:59') ) OR " +
           "( DateValue(Alarm_Date) > DateValue(" + p + ") AND DateValue(Alarm_Date) < " +
           "DateValue(" + t + ") ) OR " + "( DateValue(Alarm_Date) = DateValue(" + t +
           ") AND TimeValue(Alarm_Time) >= TimeValue('00:00') AND TimeValue(Alarm_Time) < " +
           "TimeValue(" + c + ") )" + " ) ) OR ( " + "DateValue(Alarm_Date) = DateValue(" + t +
           ") AND " + "TimeValue(Alarm_Time) > TimeValue(" + e +
           ") AND TimeValue(Alarm_Time) < TimeValue(" + c + ") ) )";
}

// Requires Alarm_Flag and AlarmRun_Flag both 1. Sorting uses DateValue and TimeValue, so
// differently padded texts still order as dates and times.
std::string SelectOverdueAlarms(std::string_view condition) {
    return "SELECT Build_year, Build_month, Build_day, Build_ID, Alarm_Date, Alarm_Time, "
           "Alarm_Flag, Alarm_Type, Content FROM notes WHERE Delete_Flag = 0 AND Alarm_Flag = 1 "
           "AND AlarmRun_Flag = 1 AND " +
           std::string(condition) + " ORDER BY DateValue(Alarm_Date) DESC, TimeValue(Alarm_Time)";
}

// Does not require AlarmRun_Flag, so dismissed alarms of today are listed too. There is no ORDER
// BY.
std::string SelectTodayAlarmList(std::string_view today) {
    return "SELECT Build_year, Build_month, Build_day, Build_ID, Alarm_Time, Content FROM notes "
           "WHERE Delete_Flag = 0 AND Alarm_Flag = 1 AND " +
           AlarmDateIs(today);
}

// ---- program state ------------------------------------------------------------------------------

std::string SelectPreviousStart() {
    // All program state lives in the single system row with ID 1. Every statement in this group
    // reads or writes only that row.
    return "SELECT Today, EnterTime FROM system WHERE ID = 1";
}

std::string UpdatePreviousStart(std::string_view date, std::string_view time) {
    return "UPDATE system SET Today = " + SqlText(date) + ", EnterTime = " + SqlText(time) +
           " WHERE ID = 1";
}

std::string SelectShowMinNoteList() {
    return "SELECT ShowMinNoteList FROM system WHERE ID = 1";
}

std::string UpdateShowMinNoteList(int value) {
    return "UPDATE system SET ShowMinNoteList = " + N(value) + " WHERE ID = 1";
}

std::string SelectShowRecentNoteList() {
    return "SELECT ShowRecentNoteList FROM system WHERE ID = 1";
}

std::string UpdateShowRecentNoteList(int value) {
    return "UPDATE system SET ShowRecentNoteList = " + N(value) + " WHERE ID = 1";
}

std::string SelectRecentListDays() {
    return "SELECT ShowRecentNoteListDay FROM system WHERE ID = 1";
}

std::string UpdateRecentListDays(int days) {
    return "UPDATE system SET ShowRecentNoteListDay = " + N(days) + " WHERE ID = 1";
}

// ---- default note settings -------------------------------------------------------------------

std::string SelectDefaults() {
    return "SELECT * FROM defaults WHERE ID = 1";
}

std::string SelectDefaultAlarmType() {
    return "SELECT Alarm_Type FROM defaults WHERE ID = 1";
}

// Leaves Note_Flag unchanged, because DefaultSettings' fields are the only ones written.
std::string UpdateDefaults(const DefaultSettings& s) {
    return "UPDATE defaults SET Alarm_LiLiSec=" + N(s.Alarm_LiLiSec) +
           ", Alarm_Hertz=" + N(s.Alarm_Hertz) + ", Form_Transparent=" + N(s.Form_Transparent) +
           ", Form_Color=" + SqlText(s.Form_Color) + ", Form_TopShow=" + N(s.Form_TopShow) +
           ", Font_Color=" + SqlText(s.Font_Color) + ", ToolbarMin_Flag=" + N(s.ToolbarMin_Flag) +
           ", Alarm_Type=" + SqlText(s.Alarm_Type) + " WHERE ID = 1";
}

// Also sets Note_Flag, which UpdateDefaults never writes. The values here are fixed literals,
// independent of the initializers in DefaultSettings or NoteRecord.
std::string RestoreFactoryDefaults() {
    return "UPDATE defaults SET Alarm_LiLiSec=5, Alarm_Hertz=20, Note_Flag=0, "
           "Form_Transparent=200, Form_Color='0x00ACFFFF', Form_TopShow=1, Font_Color='0', "
           "ToolbarMin_Flag=0, Alarm_Type='0' WHERE ID = 1";
}

// ---- summary memos ------------------------------------------------------------------------------

std::string SelectMemo(MemoKind kind, int first, int second) {
    // The memo comes back hex-encoded, as InsertMemo and UpdateMemo store it.
    const MemoShape shape = ShapeOf(kind);
    return std::string("SELECT ") + shape.memoColumn + " FROM " + shape.table +
           MemoCondition(shape, first, second);
}

// The count is returned under the alias Result.
std::string CountMemo(MemoKind kind, int first, int second) {
    const MemoShape shape = ShapeOf(kind);
    return std::string("SELECT COUNT(*) AS Result FROM ") + shape.table +
           MemoCondition(shape, first, second);
}

// Builds the column list and value list in step. For example, Year 2009 gives "INSERT INTO
// YearMemo ( Y_Year, Y_Memo ) VALUES ( 2009, '<hex>' )", and Others gives just "( O_Memo )".
std::string InsertMemo(MemoKind kind, int first, int second, std::string_view text) {
    const MemoShape shape = ShapeOf(kind);
    const std::string memo = SqlText(EncodeHexText(text));
    std::string columns = " ( ", values = "( ";
    if (shape.firstColumn) {
        columns += std::string(shape.firstColumn) + ", ";
        values += N(first) + ", ";
    }
    if (shape.secondColumn) {
        columns += std::string(shape.secondColumn) + ", ";
        values += N(second) + ", ";
    }
    return std::string("INSERT INTO ") + shape.table + columns + shape.memoColumn + " ) VALUES " +
           values + memo + " )";
}

// For Others there is no WHERE, so every row of OthersMemo is updated.
std::string UpdateMemo(MemoKind kind, int first, int second, std::string_view text) {
    const MemoShape shape = ShapeOf(kind);
    return std::string("UPDATE ") + shape.table + " SET " + shape.memoColumn + " = " +
           SqlText(EncodeHexText(text)) + MemoCondition(shape, first, second);
}

// ---- transfer files
// ---------------------------------------------------------------------------------

std::string SelectExportNote(const NoteKey& key) {
    // Lists all 32 columns by name, in field order. ReadNoteFields can then read each one back
    // from the row.
    std::string columns;
    for (const char* column : kNoteColumns) {
        if (!columns.empty()) columns += ", ";
        columns += column;
    }
    return "SELECT " + columns + " FROM notes WHERE Delete_Flag = 0 AND " + KeyCondition(key);
}

// Matches only a live note with the file's key, under the alias Result.
std::string CountImportedNote(const NoteFields& fields) {
    return "SELECT COUNT(*) AS Result FROM notes WHERE Delete_Flag = 0 AND " +
           ImportedKeyCondition(fields);
}

// Writes ForkMyAppKey and its count, then fields 7 to 31 by name. That range includes Delete_Flag
// and IsFinish_Flag from the file. ID and the key columns are kept.
std::string UpdateImportedNote(const NoteFields& f) {
    std::string sql = "UPDATE notes SET ForkMyAppKey = " + SqlText(f[1]) +
                      ", ForkMyAppKey_Count = " + SqlNumber(f[2]);
    for (int i = 7; i < kNoteFieldCount; ++i)
        sql += std::string(", ") + kNoteColumns[i] + "=" + FieldLiteral(f, i);
    return sql + " WHERE Delete_Flag = 0 AND " + ImportedKeyCondition(f);
}

std::string InsertImportedNote(const NoteFields& f) {
    std::string sql = std::string("INSERT INTO notes ( ") + kFullColumnList + " ) VALUES ( ";
    // Fields 1 to 31 map one-to-one onto kFullColumnList, key included. Field 0 (ID) is skipped.
    for (int i = 1; i < kNoteFieldCount; ++i) {
        if (i > 1) sql += ", ";
        sql += FieldLiteral(f, i);
    }
    return sql + " )";
}

}  // namespace notestore::sql
