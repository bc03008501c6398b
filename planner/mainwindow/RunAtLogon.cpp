/*
 * Decides at start-up whether to write this program's path and tick the item: only a stored "*" or
 * this program's own path skip the write, and the tick is set for every case but a stored "*" with
 * no tick already set.
 */
#include "planner/mainwindow/RunAtLogon.h"

namespace planner::mainwindow {

RunAtLogonAction DecideRunAtLogon(const std::optional<std::string>& stored, bool alreadyTicked,
                                  std::string_view programPath) {
    const bool empty = !stored || stored->empty();
    if (empty || alreadyTicked || (*stored != kRunSwitchedOff && *stored != programPath))
        return {true, true};
    return {false, *stored == programPath};
}

}  // namespace planner::mainwindow
