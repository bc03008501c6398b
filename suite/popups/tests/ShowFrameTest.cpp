// The frame animation: its sizes on the screen, its colour and its limit.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Shape.h"
#include "platform/ui/testing/GuiTest.h"
#include "suite/popups/ShowFrame.h"

namespace suite {
namespace {

namespace ui = platform::ui;
using ui::testing::GuiTest;
using namespace std::chrono_literals;

class ShowFrameTest : public GuiTest {
protected:
    TTForm_ShowFrame frame;
};

TEST_F(ShowFrameTest, GrowsFromAPointAtItsPlaceInTheColourAndHidesAtTheEnd) {
    std::vector<ui::Rect> seen;
    bool shownMeanwhile = true;
    frame.SetClock([&] {
        // Called before each step: what the window is now.
        seen.push_back(frame.Bounds());
        shownMeanwhile = shownMeanwhile && frame.Visible();
        return std::chrono::steady_clock::now();
    });
    const int steps = frame.ShowFrameAnimation(true, 50, false, ui::clGreen, 200, 300, 100);
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(shownMeanwhile);
    ASSERT_GE(seen.size(), 11u);
    EXPECT_EQ(seen[1], (ui::Rect{300, 200, 1, 1}));  // the start, at (left, top)
    EXPECT_EQ(seen[2], (ui::Rect{300, 200, 11, 6}));
    EXPECT_EQ(frame.Bounds(), (ui::Rect{300, 200, 101, 51}));
    EXPECT_FALSE(frame.Visible());
    auto& outline = Get<ui::Shape>(frame, "TShape_Frame");
    EXPECT_EQ(outline.GetPen().color, ui::clGreen);
    EXPECT_EQ(outline.Type(), ui::ShapeType::RoundRect);
    // Only the outline shows: inside is the colour key.
    EXPECT_EQ(PaintedPixel(frame, {50, 0}), ui::clGreen);
    EXPECT_EQ(PaintedPixel(frame, {50, 25}), 3635455);
}

TEST_F(ShowFrameTest, ShrinksAsAPlainRectangleAndDrawsALineForHeightZero) {
    EXPECT_EQ(frame.ShowFrameAnimation(false, 40, true, ui::clRed, 10, 10, 60), 6);
    EXPECT_EQ(Get<ui::Shape>(frame, "TShape_Frame").Type(), ui::ShapeType::Rectangle);
    EXPECT_EQ(frame.Bounds(), (ui::Rect{10, 10, 1, 4}));  // 0 × 4: a window keeps one pixel

    EXPECT_EQ(frame.ShowFrameAnimation(true, 0, true, ui::clBlue, 10, 10, 216), 21);
    EXPECT_EQ(frame.Bounds(), (ui::Rect{10, 10, 211, 1}));
    EXPECT_EQ(frame.ShowFrameAnimation(true, 40, true, ui::clBlue, 10, 10, 0), 0);
}

TEST_F(ShowFrameTest, StopsOnceHalfASecondHasPassed) {
    // A clock that moves 10 ms whenever it is read.
    auto now = std::chrono::steady_clock::now();
    frame.SetClock([&] { return now += 10ms; });
    const ui::Size screen = ui::ScreenSize();
    const int steps =
        frame.ShowFrameAnimation(true, screen.height, false, ui::clRed, 0, 0, screen.width);
    // Read once at the start and once before each step: 49 steps fit.
    EXPECT_EQ(steps, 49);
    EXPECT_FALSE(frame.Visible());
}

TEST_F(ShowFrameTest, ARectangleFarLargerThanTheScreenEndsInAboutHalfASecond) {
    const auto start = std::chrono::steady_clock::now();
    const int steps = frame.ShowFrameAnimation(true, 12000, false, ui::clRed, 0, 0, 20000);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(steps, 2000);  // cut short
    EXPECT_LT(elapsed, 1000ms);
    EXPECT_FALSE(frame.Visible());
}

}  // namespace
}  // namespace suite
