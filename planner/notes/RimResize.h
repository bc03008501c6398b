#pragma once
// Resizing an expanded note window from the rim of its base panel: which
// zone the pointer is in (the zones are tested in a fixed order, so the
// corners only take what the edges leave) and the box a drag gives.
#include <optional>

#include "planner/notes/NoteRules.h"

namespace planner::notes {

enum class RimZone { None, Top, Bottom, Left, Right, TopLeft, BottomRight, TopRight, BottomLeft };

inline constexpr int kRimWidth = 8;

// The zone under (x, y) in a panel of `size`, in this order: top edge,
// bottom edge, left edge, right edge, top-left, bottom-right, top-right,
// bottom-left; None outside all.
RimZone RimZoneAt(int x, int y, Extent size);

// The window's box after dragging the zone's edges by (dx, dy) from
// `start`; nothing when the width would be below 224 or the height below 70
// (the window then stays as it is).
std::optional<Box> ResizeFromRim(RimZone zone, const Box& start, int dx, int dy);

}  // namespace planner::notes
