#pragma once
// What the alarm editor's repeat panel holds while a note window is open:
// repeat or not, every how many days, weeks, months or years, up to which
// day, and the days left out. It lives only in the open window; saving a
// note hands it to the repeat copies, which quote its summary text.
#include <string>
#include <string_view>
#include <vector>

namespace planner::alarms {

// In the order of the unit combo box ("日", "週", "月", "年").
enum class RepeatUnit { Day = 0, Week = 1, Month = 2, Year = 3 };

struct CalendarDay {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    bool operator==(const CalendarDay&) const = default;
};

// The limit date's initial value, meaning "not set yet".
inline constexpr CalendarDay kUnsetLimit{1800, 1, 1};
inline constexpr int kMinRepeatStep = 1;
inline constexpr int kMaxRepeatStep = 999;

struct RepeatPlan {
    bool Repeat = false;  // "鬧鈴重複"; false is "僅此一次"
    int Step = 1;
    RepeatUnit Unit = RepeatUnit::Day;
    CalendarDay Limit = kUnsetLimit;
    std::vector<std::string> Exceptions;  // "yyyy/m/d", each once, in the order added
};

// "日", "週", "月" or "年".
std::string_view RepeatUnitText(RepeatUnit unit);

// "yyyy/m/d" without leading zeros, as alarm dates are stored.
std::string DayText(const CalendarDay& day);

// Whether `dateText` ("yyyy/m/d") is one of the plan's exception dates.
bool IsExceptionDate(const RepeatPlan& plan, std::string_view dateText);

// Appends `day` to the exception dates unless it is there already; tells
// whether it was added.
bool AddExceptionDate(RepeatPlan& plan, const CalendarDay& day);

// The description beside "重複設定" that every copy quotes: "僅此一次", or
// "每隔 " step unit " , 直到 " limit as "yyyy.m.d" (每隔 2週 , 直到 2006.9.1).
std::string RepeatSummary(const RepeatPlan& plan);

}  // namespace planner::alarms
