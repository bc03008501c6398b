#pragma once
// After a note is saved, the lists that show its day either get it
// appended at their end or are read again. A note goes at the end when it
// begins after the last listed note, or at the same time and ends no
// earlier; the lists are ordered by begin, then end time.
#include <string_view>

namespace planner::mainwindow {

// `lastBegin` and `lastEnd` are the times of the list's last note, or
// "0:0" and "0:0" for an empty list (then the note always goes at the
// end). Times are "h:m" with or without leading zeros; a time that cannot
// be read gives false, so the list is read again.
bool AppendsAfterLast(std::string_view begin, std::string_view end, std::string_view lastBegin,
                      std::string_view lastEnd);

}  // namespace planner::mainwindow
