// The placement and drawing arithmetic the forms rely on.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/testing/GuiTest.h"

namespace platform::ui {
namespace {

TEST(CentreIn, CentresAndOverhangsEquallyOnBothSides) {
    struct Case {
        Rect area;
        Size size;
        Point expected;
    } cases[] = {
        {{0, 0, 1280, 1024}, {290, 74}, {495, 475}},
        {{100, 50, 1012, 718}, {256, 50}, {478, 384}},
        {{100, 50, 1012, 718}, {371, 216}, {420, 301}},
        // A form larger than its owner sticks out on both sides.
        {{10, 10, 100, 40}, {290, 74}, {-85, -7}},
        // Odd remainders go to the right and bottom, as integer halves do.
        {{0, 0, 11, 11}, {2, 2}, {4, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CentreIn(c.area, c.size), c.expected)
            << c.area.left << "," << c.area.top << " " << c.area.width << "x" << c.area.height;
    }
}

TEST(Rect, IntersectionOfDisjointRectanglesIsEmpty) {
    EXPECT_EQ(Intersect({0, 0, 10, 10}, {5, 5, 10, 10}), (Rect{5, 5, 5, 5}));
    EXPECT_TRUE(Intersect({0, 0, 10, 10}, {10, 0, 5, 5}).Empty());
    EXPECT_TRUE((Rect{0, 0, 10, 10}).Contains({9, 9}));
    EXPECT_FALSE((Rect{0, 0, 10, 10}).Contains({10, 9}));
}

TEST(ShapeGeometry, FollowsTheShapeControlOfTheClassLibrary) {
    struct Case {
        ShapeType type;
        Rect bounds;
        int pen;
        Rect outline;
        int corner;
    } cases[] = {
        // One-pixel pen: the outline is the bounds.
        {ShapeType::Rectangle, {0, 0, 290, 74}, 1, {0, 0, 290, 74}, 0},
        // Rounded corners: a quarter of the shorter side.
        {ShapeType::RoundRect, {0, 0, 290, 74}, 1, {0, 0, 290, 74}, 18},
        {ShapeType::RoundRect, {0, 0, 219, 87}, 1, {0, 0, 219, 87}, 21},
        // A wide pen stays inside the bounds.
        {ShapeType::Rectangle, {0, 0, 100, 50}, 4, {2, 2, 97, 47}, 0},
        // No pen: one pixel less, the fill covers the bounds.
        {ShapeType::Rectangle, {0, 0, 22, 4}, 0, {0, 0, 22, 4}, 0},
        // Squares and circles take the shorter side, centred.
        {ShapeType::Circle, {0, 0, 100, 40}, 1, {30, 0, 40, 40}, 0},
        {ShapeType::RoundSquare, {0, 0, 40, 100}, 1, {0, 30, 40, 40}, 10},
    };
    for (const Case& c : cases) {
        const ShapeGeometry g = ShapeGeometryFor(c.type, c.bounds, c.pen);
        EXPECT_EQ(g.outline, c.outline) << int(c.type) << " pen " << c.pen;
        EXPECT_EQ(g.corner, c.corner) << int(c.type) << " pen " << c.pen;
    }
}

TEST(FontPixelHeight, PointsAtNinetySixDotsPerInch) {
    EXPECT_EQ(FontPixelHeight(9), -12);
    EXPECT_EQ(FontPixelHeight(12), -16);
    EXPECT_EQ(FontPixelHeight(8), -11);
}

}  // namespace
}  // namespace platform::ui
