#pragma once
// The dates whose texts users know by heart, checked against the library's
// own functions and through the real DLL. Texts are UTF-8 here; the tests
// turn them into Big5 with the suite's code page 950 conversion, an
// independent check of the library's fixed Big5 tables.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "lunar/LunarCalendar.h"
#include "platform/text/Big5.h"

namespace lunar::testing {

inline std::string Big5(std::string_view utf8) {
    platform::text::Big5Text text = platform::text::ToBig5(utf8);
    if (!text.Complete()) throw std::runtime_error("no Big5 form for " + std::string(utf8));
    return text.Bytes;
}

// "A5 BF A4 EB": bytes as failure messages show them.
inline std::string HexBytes(std::string_view bytes) {
    std::string hex;
    for (const char c : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%s%02X", hex.empty() ? "" : " ",
                      static_cast<unsigned char>(c));
        hex += pair;
    }
    return hex;
}

// "2023-3-21", for failure messages.
inline std::string Describe(const GregorianDate& date) {
    return std::to_string(date.Year) + "-" + std::to_string(date.Month) + "-" +
           std::to_string(date.Day);
}

// Days since 1899-12-30, with a time of day.
inline double DateValueOf(const GregorianDate& date, double timeOfDay = 0.0) {
    return DayNumber(date) - DayNumber({1899, 12, 30}) + timeOfDay;
}

struct DateCase {
    GregorianDate Date;
    double TimeOfDay;
    const char* Holiday;   // GetLunarHolDay
    const char* YearText;  // FormatLunarYear
};

inline constexpr double kOneMinuteToMidnight = (23 * 60 + 59) / 1440.0;

inline constexpr DateCase kDateCases[] = {
    {{1901, 1, 1}, 0, "十一月十一", "庚子 (鼠)年"},  // first supported date, lunar 1900
    {{1901, 1, 20}, 0, "十二月初一", "庚子 (鼠)年"},
    {{1901, 2, 18}, 0, "十二月三十", "庚子 (鼠)年"},
    {{1901, 2, 19}, 0, "雨 水", "辛丑 (牛)年"},  // new year's day and a term day
    {{1901, 2, 20}, 0, "正月初二", "辛丑 (牛)年"},
    {{2000, 1, 15}, 0, "十二月初九", "己卯 (兔)年"},
    {{2000, 2, 4}, 0, "立 春", "己卯 (兔)年"},
    {{2000, 2, 5}, 0, "正月初一", "庚辰 (龍)年"},
    {{2023, 1, 22}, kOneMinuteToMidnight, "正月初一", "癸卯 (兔)年"},
    {{2023, 2, 10}, 0, "正月二十", "癸卯 (兔)年"},
    {{2023, 2, 13}, 0.5, "正月廿三", "癸卯 (兔)年"},
    {{2023, 3, 20}, 0, "二月廿九", "癸卯 (兔)年"},
    {{2023, 3, 21}, 0, "春 分", "癸卯 (兔)年"},     // also the 30th of month 2
    {{2023, 3, 22}, 0, "二月初一", "癸卯 (兔)年"},  // first day of the leap month
    {{2023, 3, 31}, 0, "二月初十", "癸卯 (兔)年"},
    {{2023, 4, 20}, 0, "谷 雨", "癸卯 (兔)年"},  // also the 1st of month 3
    {{2023, 12, 13}, 0, "十一月初一", "癸卯 (兔)年"},
    {{2050, 9, 7}, 0, "白 露", "庚午 (馬)年"},
    {{2050, 12, 31}, 0.999, "十一月十八", "庚午 (馬)年"},  // last supported date
};

struct YearCase {
    unsigned Year;
    const char* Text;
};

inline constexpr YearCase kYearCases[] = {
    {1912, "壬子 (鼠)年"}, {2000, "庚辰 (龍)年"}, {2023, "癸卯 (兔)年"}, {2050, "庚午 (馬)年"},
    {4, "甲子 (鼠)年"},    {0, "庚申 (猴)年"},    {3, "癸亥 (豬)年"},    {65535, "乙亥 (豬)年"},
};

// Values the library does not answer for: all give "".
inline constexpr GregorianDate kUnsupportedDates[] = {
    {1900, 12, 31}, {2051, 1, 1},  {2023, 2, 29}, {2023, 13, 1},         {2023, 0, 1},
    {2023, 1, 0},   {2023, 4, 31}, {0, 0, 0},     {65535, 65535, 65535},
};

}  // namespace lunar::testing
