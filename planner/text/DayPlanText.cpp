/*
 * Builds the day page's display strings from plain numbers and stored texts: dates, times, the two
 * title lines, a strip's alarm mark and a colour read from text. Each function stands alone and
 * keeps no state.
 */
#include "planner/text/DayPlanText.h"

#include <charconv>
#include <cstdio>

namespace planner {

std::string FormatDate(int year, int month, int day) {
    return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
}

std::string FormatTime(int hour, int minute) {
    char text[16];
    // %02d pads 9 to "09" but never shortens a wider number.
    std::snprintf(text, sizeof(text), "%02d:%02d", hour, minute);
    return text;
}

std::string DayTitleText(int year, int month, int day) {
    // The bracketed number is the year minus 1911, so 2005 gives 94.
    return "(" + std::to_string(year - 1911) + ")  " + std::to_string(year) + " 年" +
           std::to_string(month) + " 月 " + std::to_string(day) + " 日";
}

std::string LunarTitleText(const std::string& lunarYear, const std::string& lunarMonth,
                           const std::string& lunarDay) {
    // Equal month and day texts mark a solar-term day, except 十一 and 十二, which can be both a month
    // and a day.
    const bool solarTerm = lunarMonth == lunarDay && lunarMonth != "十一" && lunarMonth != "十二";
    if (solarTerm) return lunarYear + " 年     " + lunarDay;
    return lunarYear + " 年 " + lunarMonth + " 月 " + lunarDay;
}

AlarmMark AlarmMarkFor(std::string_view alarmType) {
    // An empty type falls to the default restart mark, as does any first character other than 0 to
    // 3.
    const char kind = alarmType.empty() ? '\0' : alarmType.front();
    switch (kind) {
        case '0':
            return {"：內建喇叭鬧鈴", "電腦內建喇叭鬧鈴", NoteIconKind::AlarmSpeaker};
        case '1':
            // Everything after the leading 1 is the music file name: "1a b.wav" gives "a b.wav".
            return {"：自選音樂鬧鈴", "自選音樂鬧鈴( " + std::string(alarmType.substr(1)) + " )",
                    NoteIconKind::AlarmMusic};
        case '2':
            return {"：靜音模式鬧鈴", "靜音模式鬧鈴", NoteIconKind::AlarmSilent};
        case '3':
            return {"：預約關機鬧鈴", "預約電腦關機鬧鈴", NoteIconKind::AlarmShutdown};
        default:
            return {"：預約重開機鬧鈴", "預約電腦重開機鬧鈴", NoteIconKind::AlarmRestart};
    }
}

int32_t ParseColorText(std::string_view text, int32_t fallback) {
    int base = 10;
    // The prefix counts only with a digit after it; a bare "0x" is read as decimal and fails.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return fallback;
    // from_chars accepts a minus sign, so negatives are rejected here along with values above
    // 0xFFFFFF.
    if (value < 0 || value > 0xFFFFFF) return fallback;
    return static_cast<int32_t>(value);
}

}  // namespace planner
