/*
 * Clamps left and top into the area. The outer max applies last, so an oversized window keeps to
 * the area's top-left edge.
 */
#include "planner/notes/DesktopPlacement.h"

#include <algorithm>

namespace planner::notes {

Box KeepInArea(const Box& window, const Box& area) {
    Box placed = window;
    placed.left = std::max(area.left, std::min(window.left, area.left + area.width - window.width));
    placed.top = std::max(area.top, std::min(window.top, area.top + area.height - window.height));
    return placed;
}

}  // namespace planner::notes
