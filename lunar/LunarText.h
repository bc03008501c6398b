#pragma once
// The texts of the lunar library in Big5 (code page 950), two bytes a Chinese
// character. Every result points to a NUL-terminated string in the library's
// read-only data: it never changes and never goes away, so callers on any
// thread may keep it as long as they like. Dates the library does not answer
// for (before 1901-01-01, after 2050-12-31, invalid dates, NaN, infinities)
// give the empty string.
namespace lunar {

// "小 寒" .. "冬 至": two characters with one space between; term 1..24, else "".
const char* SolarTermName(int term);

// Sexagenary year with its animal, for example 庚辰 (龍)年 for 2000. Any year.
const char* LunarYearText(unsigned year);

// Lunar month and day, for example 正月初一, 十一月十五; month 1..12, day
// 1..30, else "".
const char* LunarMonthDayText(int month, int day);

// The solar-term name when the date is a solar-term day, otherwise the lunar
// month and day. The time of day never matters. `dateValue`: days since
// 1899-12-30.
const char* HolidayTextOfDateValue(double dateValue);

// The year text of the lunar year in which a Gregorian date falls.
const char* LunarYearTextOfDate(int year, int month, int day);

}  // namespace lunar
