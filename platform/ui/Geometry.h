#pragma once
// Points, sizes and rectangles in pixels, and the placement arithmetic the
// forms share. Rectangles are held as the product's forms state them: left,
// top, width, height.
namespace platform::ui {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int Right() const { return left + width; }
    constexpr int Bottom() const { return top + height; }
    constexpr Point TopLeft() const { return {left, top}; }
    constexpr Size GetSize() const { return {width, height}; }
    constexpr Point Centre() const { return {left + width / 2, top + height / 2}; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(Point p) const {
        return p.x >= left && p.x < Right() && p.y >= top && p.y < Bottom();
    }
    constexpr Rect Offset(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
    // Grows by `d` on every side (shrinks for a negative d).
    constexpr Rect Inflate(int d) const {
        return {left - d, top - d, width + 2 * d, height + 2 * d};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

constexpr Rect Intersect(const Rect& a, const Rect& b) {
    const int left = a.left > b.left ? a.left : b.left;
    const int top = a.top > b.top ? a.top : b.top;
    const int right = a.Right() < b.Right() ? a.Right() : b.Right();
    const int bottom = a.Bottom() < b.Bottom() ? a.Bottom() : b.Bottom();
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

// The top-left corner that centres something of `size` on `area`; what does
// not fit overhangs equally on both sides.
constexpr Point CentreIn(const Rect& area, Size size) {
    return {area.left + (area.width - size.width) / 2, area.top + (area.height - size.height) / 2};
}

}  // namespace platform::ui
