#include "planner/alarms/RepeatCopies.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/DateTimeValue.h"
#include "platform/db/DurableFile.h"
#include "platform/db/FileOps.h"

namespace planner::alarms {

namespace db = platform::db;
namespace fs = std::filesystem;

namespace {

// The last year a note may have: no step is tried past it.
constexpr int kLastYear = 9999;

bool IsDay(const CalendarDay& day) {
    return notestore::IsNoteDay(day.Year, day.Month, day.Day);
}

int64_t Serial(const CalendarDay& day) {
    return db::DaySerial(day.Year, day.Month, day.Day);
}

// The day of a day serial (days since 30 December 1899).
CalendarDay DayOfSerial(int64_t serial) {
    const int64_t z = serial - 25569 + 719468;  // days since 0000-03-01
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t year = yearOfEra + era * 400 + (month <= 2);
    // Years past the last one all read as the one after it (the loop stops there).
    if (year > kLastYear) return {kLastYear + 1, 1, 1};
    if (year < 0) return {};
    return {static_cast<int>(year), month, day};
}

RepeatDates PastLastYear() {
    RepeatDates dates;
    dates.Note = dates.Alarm = {kLastYear + 1, 1, 1};
    return dates;
}

CalendarDay AddDays(const CalendarDay& day, int64_t days) {
    if (!IsDay(day)) return {};
    return DayOfSerial(Serial(day) + days);
}

std::optional<CalendarDay> ParseDay(std::string_view text) {
    const auto serial = db::DateValue(text);
    if (!serial) return std::nullopt;
    return DayOfSerial(*serial);
}

// The file name of a music alarm ("1" + name), or nothing.
std::optional<std::string> MusicFileName(std::string_view alarmType) {
    if (alarmType.size() < 2 || alarmType.front() != '1') return std::nullopt;
    return std::string(alarmType.substr(1));
}

std::string CopyText(const notestore::NoteRecord& note, const RepeatPlan& plan) {
    // Bare line feeds, as every copy has always carried them.
    return note.Content + "\n\n[ 由 " + std::to_string(note.Build_year) + "." +
           std::to_string(note.Build_month) + "." + std::to_string(note.Build_day) +
           " 自動複製 , " + RepeatSummary(plan) + " ]";
}

// The music file of a music alarm copied into the copy's folder. It is
// written under a scratch name, flushed and then moved to its name
// (MoveReplacing), so a kill never leaves part of a file under the name
// the alarm plays. Returns the final path; raises on any failure, leaving
// no scratch file.
std::string CopyMusicFile(std::string_view programFolder, const notestore::NoteRecord& from,
                          const notestore::NoteKey& to, const std::string& name) {
    const auto source = notestore::NoteFilePath(programFolder, from.Key(), name);
    const auto target = notestore::NoteFilePath(programFolder, to, name);
    if (!source || !target) throw std::runtime_error("music file name refused");
    fs::create_directories(db::PathFromUtf8(notestore::NoteFolder(programFolder, to)));
    if (!db::CopyFileDurably(*source, *target)) throw std::runtime_error("music file not copied");
    return *target;
}

// One copy in one transaction; raises on any failure, leaving nothing.
// The music file takes its name before the row is committed: a kill
// between the two leaves a whole file without a row, never a row whose
// music is missing or cut.
notestore::NoteKey WriteCopy(db::Database& database, std::string_view programFolder,
                             const notestore::NoteRecord& note, const RepeatDates& dates,
                             const std::string& text) {
    notestore::NoteRecord copy = note;
    copy.Build_year = dates.Note.Year;
    copy.Build_month = dates.Note.Month;
    copy.Build_day = dates.Note.Day;
    copy.Alarm_Date = DayText(dates.Alarm);
    copy.Content = text;
    copy.Delete_Flag = 0;
    copy.Photo_Flag = 0;
    copy.Photo_Name.clear();
    copy.IsFinish_Flag = 0;

    db::Database::Transaction transaction(database);
    copy.Build_ID =
        notestore::NewBuildId(database, copy.Build_year, copy.Build_month, copy.Build_day);
    database.RunCommand(notestore::sql::InsertNote(copy));
    const auto music = MusicFileName(note.Alarm_Type);
    std::string copied;
    try {
        if (music) copied = CopyMusicFile(programFolder, note, copy.Key(), *music);
        transaction.Commit();
    } catch (...) {
        // The row goes with the transaction; the file it was given too.
        if (!copied.empty()) db::RemoveFile(copied);
        throw;
    }
    return copy.Key();
}

}  // namespace

RepeatDates RepeatStep(const CalendarDay& note, const CalendarDay& alarm, RepeatUnit unit, int step,
                       int k) {
    RepeatDates dates;
    const int64_t n = int64_t{step} * k;
    switch (unit) {
        case RepeatUnit::Day:
        case RepeatUnit::Week: {
            const int64_t days = unit == RepeatUnit::Week ? 7 * n : n;
            dates.Note = AddDays(note, days);
            dates.Alarm = AddDays(alarm, days);
            break;
        }
        case RepeatUnit::Month: {
            const int64_t m = note.Month + n;
            const int64_t month = m % 12 == 0 ? 12 : m % 12;
            const int64_t year = note.Year + (m - 1) / 12;
            if (year > kLastYear) return PastLastYear();
            dates.Note = {static_cast<int>(year), static_cast<int>(month), note.Day};
            dates.Alarm = dates.Note;
            break;
        }
        case RepeatUnit::Year: {
            const int64_t year = note.Year + n;
            if (year > kLastYear) return PastLastYear();
            dates.Note = {static_cast<int>(year), note.Month, note.Day};
            dates.Alarm = dates.Note;
            break;
        }
    }
    dates.Valid = IsDay(dates.Note) && IsDay(dates.Alarm);
    return dates;
}

RepeatCopiesResult GenerateRepeatCopies(db::Database& database, std::string_view programFolder,
                                        const notestore::NoteRecord& note, const RepeatPlan& plan) {
    RepeatCopiesResult result;
    const CalendarDay noteDay{note.Build_year, note.Build_month, note.Build_day};
    if (!plan.Repeat || !IsDay(noteDay) || !IsDay(plan.Limit)) return result;
    const CalendarDay alarmDay = ParseDay(note.Alarm_Date).value_or(CalendarDay{});
    const int64_t limit = Serial(plan.Limit);
    const std::string text = CopyText(note, plan);
    for (int k = 1;; ++k) {
        const RepeatDates dates = RepeatStep(noteDay, alarmDay, plan.Unit, plan.Step, k);
        // Past the last year a note may have, every later step is too.
        if (dates.Note.Year > kLastYear) break;
        // An invalid step compares as the note's own day: the loop goes on.
        if (Serial(dates.Valid ? dates.Note : noteDay) > limit) break;
        if (!dates.Valid || IsExceptionDate(plan, DayText(dates.Alarm))) continue;
        try {
            result.Written.push_back(WriteCopy(database, programFolder, note, dates, text));
        } catch (const std::exception&) {
            ++result.Abandoned;
        }
    }
    return result;
}

}  // namespace planner::alarms
