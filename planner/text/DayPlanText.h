#pragma once
// The texts of the day page, shared with the note window: dates and times
// as the program writes them, the title of the shown day, the alarm kinds
// of a strip and the colours stored as text.
#include <cstdint>
#include <string>
#include <string_view>

namespace planner {

// "2005/3/15": year, month and day without leading zeros.
std::string FormatDate(int year, int month, int day);
// "09:05": two-digit hour and minute.
std::string FormatTime(int hour, int minute);

// "(94)  2005 年3 月 15 日": the Republic-of-China year in brackets, then the
// Gregorian date.
std::string DayTitleText(int year, int month, int day);
// The lunar line under it from the calendar's lunar year, month and day
// texts: on a solar-term day (month and day text are the term's name) the
// term alone after the year.
std::string LunarTitleText(const std::string& lunarYear, const std::string& lunarMonth,
                           const std::string& lunarDay);

// The pictures of a strip's marks.
enum class NoteIconKind {
    AlarmSpeaker,   // TImage_AlarmC
    AlarmMusic,     // TImage_Alarm3
    AlarmSilent,    // TImage_AlarmN
    AlarmShutdown,  // TImage_AlarmS
    AlarmRestart,   // TImage_AlarmR
    Sticky,         // TImage_IsNote
    PhotoMissing,   // "ISPHOTO"
};

// What a strip shows for an alarm, chosen by the first character of
// Alarm_Type ("1song.mp3" is music from the file song.mp3).
struct AlarmMark {
    std::string ModeText;  // "：自選音樂鬧鈴"
    std::string IconHint;  // "自選音樂鬧鈴( song.mp3 )"
    NoteIconKind Icon = NoteIconKind::AlarmSpeaker;
};
AlarmMark AlarmMarkFor(std::string_view alarmType);

// A colour stored as text: a decimal colour number, or hexadecimal after
// "0x". Anything else gives `fallback`.
int32_t ParseColorText(std::string_view text, int32_t fallback);

}  // namespace planner
