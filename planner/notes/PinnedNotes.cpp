/*
 * Builds the SQL that selects pinned, undeleted notes for the desktop menu's show items, and reads
 * the keys of the rows it returns. Today and Month filter on the stored year, month and day
 * columns. Week first finds Monday and Sunday with WeekOf, then compares a day number computed in
 * SQL against DayOrdinal of those two days. ReadPinnedNoteKeys walks the result once and closes it
 * however the walk ends.
 */
#include "planner/notes/PinnedNotes.h"

#include "planner/notestore/NoteKey.h"
#include "platform/db/Database.h"

namespace planner::notes {

namespace {

// Ends at Note_Flag so each period can append its own comparison; All returns it as it stands.
constexpr const char* kSelectPinned =
    "SELECT Build_year, Build_month, Build_day, Build_ID FROM notes WHERE Delete_Flag = 0 AND "
    "Note_Flag";

std::string Ordinal(const calendar::Date& date) {
    return std::to_string(notestore::DayOrdinal(date.Year, date.Month, date.Day));
}

}  // namespace

std::pair<calendar::Date, calendar::Date> WeekOf(const calendar::Date& today) {
    // The arithmetic makes weekday 1 Monday and 7 Sunday: for day 15 with weekday 3, Monday is 13
    // and Sunday is 19.
    const int weekday = calendar::DayOfTheWeek(today);
    const int days = calendar::DaysInAMonth(today.Year, today.Month);
    const int monday = today.Day - weekday + 1;
    const int sunday = today.Day - weekday + 7;
    calendar::Date first{today.Year, today.Month, monday};
    calendar::Date last{today.Year, today.Month, sunday};
    // At most one end leaves the month, since a week spans seven days and every month has at least
    // 28.
    if (monday < 1) {
        // The week starts in the month before.
        const int year = today.Month == 1 ? today.Year - 1 : today.Year;
        const int month = today.Month == 1 ? 12 : today.Month - 1;
        const calendar::Date end{year, month, calendar::DaysInAMonth(year, month)};
        // Monday of the last week of the previous month: a month ending on day 31 with weekday 3
        // gives day 29.
        first = {year, month, end.Day - calendar::DayOfTheWeek(end) + 1};
    } else if (sunday > days) {
        // The week ends in the month after.
        const int year = today.Month == 12 ? today.Year + 1 : today.Year;
        const int month = today.Month == 12 ? 1 : today.Month + 1;
        // Sunday of the first week of the next month: if day 1 has weekday 4, Sunday is day 4.
        last = {year, month, 8 - calendar::DayOfTheWeek({year, month, 1})};
    }
    return {first, last};
}

std::string PinnedNotesStatement(PinnedPeriod period, const calendar::Date& today) {
    const std::string pinned = std::string(kSelectPinned) + " = 1 AND ";
    switch (period) {
        case PinnedPeriod::All:
            break;
        case PinnedPeriod::Today:
            return pinned + "Build_year = " + std::to_string(today.Year) +
                   " AND Build_month = " + std::to_string(today.Month) +
                   " AND Build_day = " + std::to_string(today.Day);
        case PinnedPeriod::Month:
            return pinned + "Build_year = " + std::to_string(today.Year) +
                   " AND Build_month = " + std::to_string(today.Month);
        case PinnedPeriod::Week: {
            const auto [monday, sunday] = WeekOf(today);
            // Multiplying the month by 40 and the year by 500 keeps the number rising across month
            // and year ends: month 7 day 31 gives 311 and month 8 day 1 gives 321, so the week is
            // one numeric interval.
            const char* code = "(Build_year-1911)*500+Build_month*40+Build_day";
            return pinned + code + " >= " + Ordinal(monday) + " AND " + code +
                   " <= " + Ordinal(sunday);
        }
    }
    return kSelectPinned;
}

std::vector<std::string> ReadPinnedNoteKeys(platform::db::Database& database,
                                            const std::string& statement) {
    std::vector<std::string> keys;
    // The Close guard is built only after RunQuery returns, so a query that throws leaves nothing
    // to close here.
    database.RunQuery(statement);
    // The result is ended however the walk ends.
    struct Close {
        platform::db::Database& db;
        ~Close() { db.CloseQuery(); }
    } close{database};
    const auto number = [&](const char* name) {
        return static_cast<int>(database.FieldByName(name).AsInteger());
    };
    // Stops after kMaxPinnedKeys rows even when more remain, the same count as the open-note
    // table's slots.
    for (; !database.Eof() && keys.size() < kMaxPinnedKeys; database.Next())
        keys.push_back(notestore::MakeNoteKey(number("Build_year"), number("Build_month"),
                                              number("Build_day"), number("Build_ID")));
    return keys;
}

}  // namespace planner::notes
