/*
 * Finds the live, armed alarms that fell due between the previous check and this one, builds the
 * overdue list's title from that same held window, and trims note text for the list's text column.
 * Find moves the window on only when called with an empty list or before the first check, and then
 * writes this check into the system row as the next start's previous one. Title reads the held
 * window and is empty until Find has run once.
 */
#include "planner/alarms/OverdueAlarms.h"

#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/Statements.h"

namespace planner::alarms {

std::vector<OverdueAlarm> OverdueAlarms::Find(platform::db::Database& db, const WallClock& now,
                                              bool listEmpty) {
    // The system row is read and rewritten only here, so the window stays fixed while the list
    // still holds entries and they do not drop out as the clock moves on.
    if (listEmpty || !m_window) {
        CheckWindow window{"", "", DateText(now), MinuteText(now)};
        // Without the system row (never written) the previous check is this
        // one: nothing is overdue.
        const auto previous = notestore::ReadPreviousStart(db);
        window.PreviousDate = previous ? previous->Today : window.Today;
        window.PreviousTime = previous ? previous->EnterTime : window.CurrentTime;
        notestore::WritePreviousStart(db, window.Today, window.CurrentTime);
        m_window = std::move(window);
    }
    const CheckWindow& w = *m_window;
    std::vector<OverdueAlarm> alarms;
    for (notestore::OverdueAlarmRow& row : notestore::ReadOverdueAlarms(
             db, notestore::sql::OverdueCondition(w.PreviousDate, w.PreviousTime, w.Today,
                                                  w.CurrentTime))) {
        // An alarm whose Alarm_Flag is 0 gets an empty Kind instead of its stored Alarm_Type.
        alarms.push_back({notestore::MakeNoteKey(row.Key),
                          row.Alarm_Flag == 0 ? std::string() : std::move(row.Alarm_Type),
                          std::move(row.Alarm_Date), std::move(row.Alarm_Time),
                          std::move(row.Content)});
    }
    return alarms;
}

std::string OverdueAlarms::Title() const {
    if (!m_window) return {};
    return "　" + m_window->PreviousDate + " " + m_window->PreviousTime + "　關閉後，過期鬧鈴清單";
}

size_t OverdueTextLength(int listWidth, int columnStart) {
    // Example: a width of 200 and a column start of 40 give (200 - 40 + 4) / 6 = 27 characters.
    const int length = (listWidth - columnStart + 4) / 6;
    return length > 0 ? static_cast<size_t>(length) : 0;
}

std::string FirstCharacters(std::string_view utf8, size_t count) {
    size_t end = 0;
    for (size_t taken = 0; end < utf8.size() && taken < count; ++taken) {
        // Each pass takes one lead byte plus its continuation bytes, so for "鬧鈴" (three bytes
        // each) and a count of 1 the end stops at byte 3.
        ++end;
        // Continuation bytes (10xxxxxx) belong to the character before.
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(utf8.substr(0, end));
}

}  // namespace planner::alarms
