#include "lunar/LunarText.h"

#include <array>
#include <cstddef>

#include "lunar/LunarCalendar.h"

namespace lunar {

namespace {

// One Big5 character: two bytes and a terminating NUL.
using Big5Char = char[3];

// 甲乙丙丁戊己庚辛壬癸
constexpr Big5Char kStems[10] = {"\xA5\xD2", "\xA4\x41", "\xA4\xFE", "\xA4\x42", "\xA5\xB3",
                                 "\xA4\x76", "\xA9\xB0", "\xA8\xAF", "\xA4\xD0", "\xAC\xD1"};
// 子丑寅卯辰巳午未申酉戌亥
constexpr Big5Char kBranches[12] = {"\xA4\x6C", "\xA4\xA1", "\xB1\x47", "\xA5\x66",
                                    "\xA8\xB0", "\xA4\x78", "\xA4\xC8", "\xA5\xBC",
                                    "\xA5\xD3", "\xA8\xBB", "\xA6\xA6", "\xA5\xE8"};
// 鼠牛虎兔龍蛇馬羊猴雞狗豬, parallel to the branches
constexpr Big5Char kAnimals[12] = {"\xB9\xAB", "\xA4\xFB", "\xAA\xEA", "\xA8\xDF",
                                   "\xC0\x73", "\xB3\x44", "\xB0\xA8", "\xA6\xCF",
                                   "\xB5\x55", "\xC2\xFB", "\xAA\xAF", "\xBD\xDE"};
// 正二三四五六七八九十: months 1 to 10
constexpr Big5Char kMonthNumerals[10] = {"\xA5\xBF", "\xA4\x47", "\xA4\x54", "\xA5\x7C",
                                         "\xA4\xAD", "\xA4\xBB", "\xA4\x43", "\xA4\x4B",
                                         "\xA4\x45", "\xA4\x51"};
// 初十廿三: tens of the lunar day
constexpr Big5Char kDayTens[4] = {"\xAA\xEC", "\xA4\x51", "\xA4\xDC", "\xA4\x54"};
// 一二三四五六七八九十: units of the lunar day
constexpr Big5Char kDayUnits[10] = {"\xA4\x40", "\xA4\x47", "\xA4\x54", "\xA5\x7C", "\xA4\xAD",
                                    "\xA4\xBB", "\xA4\x43", "\xA4\x4B", "\xA4\x45", "\xA4\x51"};
constexpr Big5Char kMonthChar = "\xA4\xEB";  // 月
constexpr Big5Char kYearChar = "\xA6\x7E";   // 年

// The solar-term names: 8 bytes each, two characters and a space, padded with
// NUL bytes.
constexpr char kTermNames[24][8] = {
    "\xA4\x70 \xB4\x48",  // 小寒
    "\xA4\x6A \xB4\x48",  // 大寒
    "\xA5\xDF \xAC\x4B",  // 立春
    "\xAB\x42 \xA4\xF4",  // 雨水
    "\xC5\xE5 \xEE\x68",  // 驚蟄
    "\xAC\x4B \xA4\xC0",  // 春分
    "\xB2\x4D \xA9\xFA",  // 清明
    "\xA8\xA6 \xAB\x42",  // 谷雨
    "\xA5\xDF \xAE\x4C",  // 立夏
    "\xA4\x70 \xBA\xA1",  // 小滿
    "\xA8\x7E \xBA\xD8",  // 芒種
    "\xAE\x4C \xA6\xDC",  // 夏至
    "\xA4\x70 \xB4\xBB",  // 小暑
    "\xA4\x6A \xB4\xBB",  // 大暑
    "\xA5\xDF \xAC\xEE",  // 立秋
    "\xB3\x42 \xB4\xBB",  // 處暑
    "\xA5\xD5 \xC5\x53",  // 白露
    "\xAC\xEE \xA4\xC0",  // 秋分
    "\xB4\x48 \xC5\x53",  // 寒露
    "\xC1\xF7 \xAD\xB0",  // 霜降
    "\xA5\xDF \xA5\x56",  // 立冬
    "\xA4\x70 \xB3\xB7",  // 小雪
    "\xA4\x6A \xB3\xB7",  // 大雪
    "\xA5\x56 \xA6\xDC",  // 冬至
};

// A text put together at compile time (out of room is a compile error); the
// longest, 甲子 (鼠)年, takes 11 bytes and its NUL.
struct FixedText {
    char Bytes[12] = {};
    std::size_t Size = 0;

    constexpr void Append(const char* text) {
        while (*text) Bytes[Size++] = *text++;
    }
};

// The 60 years of the cycle, index (year - 4) mod 60: stem, branch, " (",
// animal, ")" and 年.
constexpr std::array<FixedText, 60> kYearTexts = [] {
    std::array<FixedText, 60> texts{};
    for (int i = 0; i < 60; ++i) {
        texts[i].Append(kStems[i % 10]);
        texts[i].Append(kBranches[i % 12]);
        texts[i].Append(" (");
        texts[i].Append(kAnimals[i % 12]);
        texts[i].Append(")");
        texts[i].Append(kYearChar);
    }
    return texts;
}();

// Month text: 正月 .. 十月, 十一月, 十二月. Day text: 二十 and 三十 for days 20
// and 30, otherwise tens[(d - 1) / 10] and units[(d - 1) % 10].
constexpr std::array<FixedText, 12 * 30> kMonthDayTexts = [] {
    std::array<FixedText, 12 * 30> texts{};
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 30; ++day) {
            FixedText& text = texts[(month - 1) * 30 + day - 1];
            if (month <= 10) {
                text.Append(kMonthNumerals[month - 1]);
            } else {
                text.Append(kMonthNumerals[9]);
                text.Append(kDayUnits[month - 11]);
            }
            text.Append(kMonthChar);
            if (day % 10 == 0 && day > 10) {
                text.Append(kDayUnits[day / 10 - 1]);
                text.Append(kDayTens[1]);
            } else {
                text.Append(kDayTens[(day - 1) / 10]);
                text.Append(kDayUnits[(day - 1) % 10]);
            }
        }
    }
    return texts;
}();

}  // namespace

const char* SolarTermName(int term) {
    return term >= 1 && term <= 24 ? kTermNames[term - 1] : "";
}

const char* LunarYearText(unsigned year) {
    // (year - 4) mod 60, kept non-negative for the years 0 to 3.
    return kYearTexts[(year % 60 + 56) % 60].Bytes;
}

const char* LunarMonthDayText(int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 30) return "";
    return kMonthDayTexts[(month - 1) * 30 + day - 1].Bytes;
}

const char* HolidayTextOfDateValue(double dateValue) {
    const std::optional<GregorianDate> date = DateFromDateValue(dateValue);
    if (!date) return "";
    if (const int term = SolarTermOf(*date)) return SolarTermName(term);
    const std::optional<LunarDate> lunarDate = ToLunar(*date);
    return lunarDate ? LunarMonthDayText(lunarDate->Month, lunarDate->Day) : "";
}

const char* LunarYearTextOfDate(int year, int month, int day) {
    const std::optional<LunarDate> lunarDate = ToLunar({year, month, day});
    return lunarDate ? LunarYearText(static_cast<unsigned>(lunarDate->Year)) : "";
}

}  // namespace lunar
