/*
 * Builds the text key "year_month_day_id" of a note and parses it back. ParseNoteKey reads each
 * field with Digits and accepts the result only for a real day and an id of 1 or more. Leading
 * zeros are accepted when parsing.
 */
#include "planner/notestore/NoteKey.h"

#include "platform/db/DateTimeValue.h"

namespace notestore {

namespace {

// Decimal digits without sign, at most 9 of them, as a number.
std::optional<int> Digits(std::string_view text) {
    // Nine digits at most keep the value below one billion, so the int cannot overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string MakeNoteKey(int year, int month, int day, int id) {
    return std::to_string(year) + "_" + std::to_string(month) + "_" + std::to_string(day) + "_" +
           std::to_string(id);
}

std::string MakeNoteKey(const NoteKey& key) {
    return MakeNoteKey(key.Year, key.Month, key.Day, key.Id);
}

std::optional<NoteKey> ParseNoteKey(std::string_view text) {
    // The year must be exactly four characters, with the separator at index 4.
    if (text.size() < 5 || text[4] != '_') return std::nullopt;
    const auto year = Digits(text.substr(0, 4));
    std::string_view rest = text.substr(5);
    const size_t first = rest.find('_');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = rest.find('_', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto month = Digits(rest.substr(0, first));
    const auto day = Digits(rest.substr(first + 1, second - first - 1));
    const auto id = Digits(rest.substr(second + 1));
    if (!year || !month || !day || !id || *id < 1 || !IsNoteDay(*year, *month, *day))
        return std::nullopt;
    return NoteKey{*year, *month, *day, *id};
}

int64_t DayOrdinal(int year, int month, int day) {
    // For example, 2009/7/23 gives 98 * 500 + 280 + 23 = 49303.
    return (int64_t{year} - 1911) * 500 + int64_t{month} * 40 + day;
}

bool IsNoteDay(int year, int month, int day) {
    // The four-digit year range matches the fixed four-character year field of ParseNoteKey.
    return year >= 1000 && year <= 9999 && day >= 1 &&
           day <= platform::db::DaysInMonth(year, month);
}

}  // namespace notestore
