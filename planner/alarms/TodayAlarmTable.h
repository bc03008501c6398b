#pragma once
// Today's alarm table: the alarms still due today that the main window's
// timer checks, one entry per note. Entries are never removed during a day,
// only marked not pending; the table is emptied when it is loaded again (at
// start and at each date change).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace planner::alarms {

// The number of entries the table holds without growing. A day with more
// alarms grows it: every alarm of the day still rings (docs/alarms.md).
inline constexpr size_t kTodayAlarmTableSize = 2048;

struct TodayAlarmEntry {
    bool Pending = true;  // still to ring
    std::string Key;      // NoteKey of the note
    std::string Time;     // "hh:nn"; a re-ring moves it on by a minute
    int RingingSeconds = 5;
    int Tone = 20;
    std::string Kind;  // Alarm_Type, whole: a music alarm's file name has no length limit
};

class TodayAlarmTable {
public:
    TodayAlarmTable() { m_entries.reserve(kTodayAlarmTableSize); }

    size_t Count() const { return m_entries.size(); }
    const TodayAlarmEntry& operator[](size_t index) const { return m_entries.at(index); }
    TodayAlarmEntry& operator[](size_t index) { return m_entries.at(index); }

    void Clear() { m_entries.clear(); }
    // Adds a pending entry at the end; returns its index.
    size_t Append(TodayAlarmEntry entry);
    // The entry of that key updated with `entry` (or appended), pending.
    size_t Arm(TodayAlarmEntry entry);
    // Clears the pending flag of the first entry of that key; false when
    // there is none.
    bool Disarm(std::string_view key);
    std::optional<size_t> Find(std::string_view key) const;

private:
    std::vector<TodayAlarmEntry> m_entries;
};

// The minute after `time` ("hh:nn"): minute 59 becomes minute 00 of the
// next hour, which is not wrapped, so "23:59" becomes "24:00", a minute no
// clock shows: a re-ring never crosses midnight. A text that is not a time
// comes back unchanged.
std::string PostponeOneMinute(std::string_view time);

}  // namespace planner::alarms
