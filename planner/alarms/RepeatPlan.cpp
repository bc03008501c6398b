/*
 * Turns a repeat plan into the texts the panel and the copies use: the unit's character, a date in
 * the stored "yyyy/m/d" form, and the summary. It also keeps the exception list free of
 * duplicates.
 */
#include "planner/alarms/RepeatPlan.h"

#include <algorithm>

namespace planner::alarms {

std::string_view RepeatUnitText(RepeatUnit unit) {
    switch (unit) {
        case RepeatUnit::Day:
            return "日";
        case RepeatUnit::Week:
            return "週";
        case RepeatUnit::Month:
            return "月";
        case RepeatUnit::Year:
            return "年";
    }
    // A value outside the four enumerators falls back to the day unit's text.
    return "日";
}

std::string DayText(const CalendarDay& day) {
    return std::to_string(day.Year) + "/" + std::to_string(day.Month) + "/" +
           std::to_string(day.Day);
}

bool IsExceptionDate(const RepeatPlan& plan, std::string_view dateText) {
    return std::find(plan.Exceptions.begin(), plan.Exceptions.end(), dateText) !=
           plan.Exceptions.end();
}

bool AddExceptionDate(RepeatPlan& plan, const CalendarDay& day) {
    std::string text = DayText(day);
    // Days are compared as exact DayText strings, so a day already listed is not added a second
    // time.
    if (IsExceptionDate(plan, text)) return false;
    plan.Exceptions.push_back(std::move(text));
    return true;
}

std::string RepeatSummary(const RepeatPlan& plan) {
    if (!plan.Repeat) return "僅此一次";
    const CalendarDay& limit = plan.Limit;
    // The limit is written with dots, unlike the slashes DayText uses for stored dates.
    return "每隔 " + std::to_string(plan.Step) + std::string(RepeatUnitText(plan.Unit)) +
           " , 直到 " + std::to_string(limit.Year) + "." + std::to_string(limit.Month) + "." +
           std::to_string(limit.Day);
}

}  // namespace planner::alarms
