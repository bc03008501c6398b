#include "planner/mainwindow/NoteRefresh.h"

#include <charconv>
#include <optional>

namespace planner::mainwindow {
namespace {

std::optional<int> Minutes(std::string_view time) {
    const size_t colon = time.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    int hour = -1, minute = -1;
    const char* const hourEnd = time.data() + colon;
    const char* const minuteEnd = time.data() + time.size();
    if (std::from_chars(time.data(), hourEnd, hour).ptr != hourEnd ||
        std::from_chars(hourEnd + 1, minuteEnd, minute).ptr != minuteEnd)
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

}  // namespace

bool AppendsAfterLast(std::string_view begin, std::string_view end, std::string_view lastBegin,
                      std::string_view lastEnd) {
    // An empty list: compared as text, "0:0" would sort after "09:00" and
    // send every morning note to a needless reload.
    if (lastBegin == "0:0" && lastEnd == "0:0") return true;
    const auto b = Minutes(begin), e = Minutes(end), lb = Minutes(lastBegin), le = Minutes(lastEnd);
    if (!b || !e || !lb || !le) return false;
    return *b > *lb || (*b == *lb && *e >= *le);
}

}  // namespace planner::mainwindow
