/*
 * Maps a point inside a note window to the rim band under it, and turns a drag from that band into
 * a new window box, refusing boxes below the minimum size.
 */
#include "planner/notes/RimResize.h"

namespace planner::notes {

RimZone RimZoneAt(int x, int y, Extent size) {
    const int w = size.width;
    const int h = size.height;
    const int r = kRimWidth;
    const bool topRow = y <= r;
    const bool bottomRow = y >= h - r;
    const bool leftColumn = x <= r;
    const bool rightColumn = x >= w - r;
    const bool middleX = x >= r && x <= w - r;
    // Edges are tested before corners and need middleX, so a point exactly at x == r or x == w - r
    // counts as the top or bottom edge rather than a corner.
    if (topRow && middleX) return RimZone::Top;
    if (bottomRow && middleX) return RimZone::Bottom;
    // The left edge reaches up to y 3, the right edge only to y 8.
    if (y >= 3 && y <= h - r && leftColumn) return RimZone::Left;
    if (y >= r && y <= h - r && rightColumn) return RimZone::Right;
    // TopLeft is reached only for y below 3 with x below r; the left edge takes the rest of that
    // corner.
    if (topRow && leftColumn) return RimZone::TopLeft;
    if (bottomRow && rightColumn) return RimZone::BottomRight;
    if (topRow && rightColumn) return RimZone::TopRight;
    if (bottomRow && leftColumn) return RimZone::BottomLeft;
    return RimZone::None;
}

std::optional<Box> ResizeFromRim(RimZone zone, const Box& start, int dx, int dy) {
    int left = start.left, top = start.top;
    int right = start.left + start.width, bottom = start.top + start.height;
    const bool movesTop =
        zone == RimZone::Top || zone == RimZone::TopLeft || zone == RimZone::TopRight;
    const bool movesBottom =
        zone == RimZone::Bottom || zone == RimZone::BottomLeft || zone == RimZone::BottomRight;
    const bool movesLeft =
        zone == RimZone::Left || zone == RimZone::TopLeft || zone == RimZone::BottomLeft;
    const bool movesRight =
        zone == RimZone::Right || zone == RimZone::TopRight || zone == RimZone::BottomRight;
    // Only the sides named by the zone move, each by the pointer offset: Left with start left 100,
    // width 300 and dx 40 gives left 140 and width 260.
    if (movesTop) top += dy;
    if (movesBottom) bottom += dy;
    if (movesLeft) left += dx;
    if (movesRight) right += dx;
    const Box box{left, top, right - left, bottom - top};
    // A drag past the opposite side makes the width or height negative, which fails the same
    // minimum test.
    if (box.width < kMinimumWidth || box.height < kMinimumHeight) return std::nullopt;
    return box;
}

}  // namespace planner::notes
