/*
 * Turns date and time texts into integers that order like the dates and times themselves. Trim
 * strips the blanks around the text, then TakeNumber and TakeChar consume it field by field from
 * the front. TimeValue yields seconds since midnight, and DateValue yields a day number from
 * DaySerial. Each parser fails unless the whole trimmed text is used up and every field is in
 * range.
 */
#include "platform/db/DateTimeValue.h"

namespace platform::db {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Reads 1 to maxDigits decimal digits from the front of `text`.
bool TakeNumber(std::string_view& text, size_t maxDigits, int& value) {
    size_t n = 0;
    value = 0;
    while (n < text.size() && n < maxDigits && text[n] >= '0' && text[n] <= '9')
        value = value * 10 + (text[n++] - '0');
    // A digit left after maxDigits also fails, so "123:00" read with a limit of 2 is refused
    // instead of being read as 12 with "3" left over.
    if (n == 0 || (n < text.size() && text[n] >= '0' && text[n] <= '9')) return false;
    text.remove_prefix(n);
    return true;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // 2000 is a leap year, but 1900 is not, because it is divisible by 100 and not by 400.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int32_t DaySerial(int year, int month, int day) {
    // Days from the civil calendar (proleptic Gregorian), shifted so that
    // 1899-12-30 is day 0.
    const int y = year - (month <= 2);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const int32_t daysSince1970 = era * 146097 + dayOfEra - 719468;
    return daysSince1970 + 25569;
}

std::optional<int32_t> TimeValue(std::string_view text) {
    text = Trim(text);
    int hour = 0, minute = 0, second = 0;
    if (!TakeNumber(text, 2, hour) || !TakeChar(text, ':') || !TakeNumber(text, 2, minute))
        return std::nullopt;
    // Seconds are optional, but a second colon must be followed by digits, so "12:30:" fails.
    if (TakeChar(text, ':') && !TakeNumber(text, 2, second)) return std::nullopt;
    if (!text.empty() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return hour * 3600 + minute * 60 + second;
}

std::optional<int32_t> DateValue(std::string_view text) {
    text = Trim(text);
    int year = 0, month = 0, day = 0;
    if (!TakeNumber(text, 4, year) || !TakeChar(text, '/') || !TakeNumber(text, 2, month) ||
        !TakeChar(text, '/') || !TakeNumber(text, 2, day) || !text.empty())
        return std::nullopt;
    // An out-of-range month makes DaysInMonth return 0, so every day fails the check. A year below
    // 100, such as "99/1/1", is refused.
    if (year < 100 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    return DaySerial(year, month, day);
}

}  // namespace platform::db
