/*
 * Keeps today's entries in a vector searched in order by key, so Arm, Disarm and Find all act on
 * the first entry of a key. It also gives the one-minute postponement that re-rings use. Arm
 * replaces an existing entry in place, so that entry keeps its index.
 */
#include "planner/alarms/TodayAlarmTable.h"

#include <charconv>

namespace planner::alarms {

size_t TodayAlarmTable::Append(TodayAlarmEntry entry) {
    entry.Pending = true;
    m_entries.push_back(std::move(entry));
    return m_entries.size() - 1;
}

size_t TodayAlarmTable::Arm(TodayAlarmEntry entry) {
    // An existing key keeps its slot; only a new key makes the table longer.
    const auto index = Find(entry.Key);
    if (!index) return Append(std::move(entry));
    entry.Pending = true;
    m_entries[*index] = std::move(entry);
    return *index;
}

bool TodayAlarmTable::Disarm(std::string_view key) {
    const auto index = Find(key);
    if (!index) return false;
    m_entries[*index].Pending = false;
    return true;
}

std::optional<size_t> TodayAlarmTable::Find(std::string_view key) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].Key == key) return i;
    return std::nullopt;
}

namespace {

bool ReadNumber(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    // This succeeds only when the whole text is a number: "" and "5a" both fail.
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

std::string TwoDigits(int value) {
    // Example: "9:5" is read as 9 and 5, and then comes back as "09:06".
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string PostponeOneMinute(std::string_view time) {
    const size_t colon = time.find(':');
    int hour = 0, minute = 0;
    if (colon == std::string_view::npos || !ReadNumber(time.substr(0, colon), hour) ||
        !ReadNumber(time.substr(colon + 1), minute) || hour < 0 || minute < 0 || minute > 59)
        return std::string(time);
    if (minute == 59) return TwoDigits(hour + 1) + ":00";
    return TwoDigits(hour) + ":" + TwoDigits(minute + 1);
}

}  // namespace planner::alarms
