// The hint window: where the bubble goes near the screen's edges, its
// pointer, its time-out, its "X", and the long feature tips shown whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "planner/lists/TTForm_Hint.h"
#include "planner/mainwindow/FeatureTips.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/Gdi.h"

namespace planner {
namespace {

namespace ui = platform::ui;
using ui::testing::GuiTest;
using namespace std::chrono_literals;

const char* PointerName(HintPointer pointer) {
    switch (pointer) {
        case HintPointer::LeftTop:
            return "TImage_PLT";
        case HintPointer::RightTop:
            return "TImage_PRT";
        case HintPointer::LeftBottom:
            return "TImage_PLB";
        case HintPointer::RightBottom:
            break;
    }
    return "TImage_PRB";
}

TEST(HintPlacementTest, OpensAwayFromTheEdgesItWouldPass) {
    // A text of 100 × 20: bubble 116 × 36, window 132 × 52, on 1280 × 1024.
    const ui::Size label{100, 20}, screen{1280, 1024};
    struct Case {
        ui::Point point;
        HintPlacement expected;
    };
    const std::vector<Case> cases = {
        // Room everywhere: above the point, opening to the right, the tip
        // 16 pixels in from the window's left.
        {{600, 500}, {{584, 448, 132, 52}, HintPointer::LeftBottom}},
        // Near the top: hanging below the point.
        {{600, 30}, {{584, 30, 132, 52}, HintPointer::LeftTop}},
        // Near the right edge: opening to the left, the tip at the right
        // edge of the pointer, which lies 16 pixels left of the bubble's
        // right edge (8 + 116 − 16 + 8 = 116 from the window's left).
        {{1200, 500}, {{1084, 448, 132, 52}, HintPointer::RightBottom}},
        {{1200, 30}, {{1084, 30, 132, 52}, HintPointer::RightTop}},
        // Exactly at the limit it still opens to the right, the bubble's
        // edge on the screen's.
        {{1172, 500}, {{1156, 448, 132, 52}, HintPointer::LeftBottom}},
        {{1173, 500}, {{1057, 448, 132, 52}, HintPointer::RightBottom}},
        // A point off the screen's bottom right: the bubble stays on it,
        // only its transparent margin passes the edges.
        {{1279, 1100}, {{1156, 980, 132, 52}, HintPointer::RightBottom}},
    };
    for (const Case& c : cases) {
        const HintPlacement placement = PlaceHintBubble(label, c.point, screen);
        EXPECT_EQ(placement.window, c.expected.window) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(placement.pointer, c.expected.pointer) << c.point.x << ", " << c.point.y;
    }
}

class HintTest : public GuiTest {
protected:
    ui::Label& Close() { return Get<ui::Label>(hint, "TLabel_Close"); }
    ui::Timer& Timer() { return Get<ui::Timer>(hint, "TTimer_Close"); }

    // The pointer pictures that show.
    std::vector<std::string> ShownPointers() {
        std::vector<std::string> shown;
        for (auto p : {HintPointer::LeftTop, HintPointer::RightTop, HintPointer::LeftBottom,
                       HintPointer::RightBottom}) {
            if (Get<ui::Image>(hint, PointerName(p)).Visible()) shown.push_back(PointerName(p));
        }
        return shown;
    }

    TTForm_Hint hint;
};

TEST_F(HintTest, BubblePointsAtThePlaceFromTheSideThatKeepsItOnTheScreen) {
    const ui::Size screen = ui::ScreenSize();
    hint.ShowHintBubble(ui::clNavy, "便利貼預覽", 5000, 400, 300);
    EXPECT_TRUE(hint.Visible());
    EXPECT_TRUE(hint.StayOnTop());
    EXPECT_EQ(hint.TransparentColor(), ui::clWhite);
    const ui::Label& text = Get<ui::Label>(hint, "TLabel_Hint");
    EXPECT_EQ(text.Caption(), "便利貼預覽");
    EXPECT_EQ(text.GetFont().color, ui::clNavy);
    // The window is the text plus 16 on each side; above the point, the
    // pointer's tip 16 pixels in from the left.
    ui::Rect bounds = hint.Bounds();
    EXPECT_EQ(bounds.GetSize(), (ui::Size{text.Bounds().width + 32, text.Bounds().height + 32}));
    EXPECT_EQ(bounds.TopLeft(), (ui::Point{300 - 16, 400 - bounds.height}));
    EXPECT_EQ(ShownPointers(), std::vector<std::string>{"TImage_PLB"});
    // The bubble's line, the pointer below it and the transparent corner
    // as the window paints them.
    const ui::Rect bubble = Get<ui::Shape>(hint, "TShape_Background").Bounds();
    EXPECT_EQ(PaintedPixel(hint, {bubble.left + 20, bubble.top}), ui::RGBColor(247, 199, 111));
    EXPECT_EQ(PaintedPixel(hint, {bubble.left + 20, bubble.top + 4}), ui::RGBColor(255, 255, 196));
    EXPECT_EQ(PaintedPixel(hint, {16, bounds.height - 2}), ui::RGBColor(247, 199, 111));
    EXPECT_EQ(PaintedPixel(hint, {bubble.left, bubble.top}), ui::clWhite);
    hint.Hide();

    // Near the top right corner: below the point, opening to the left.
    hint.ShowHintBubble(ui::clNavy, "便利貼預覽", 5000, 10, screen.width - 20);
    bounds = hint.Bounds();
    EXPECT_EQ(bounds.top, 10);
    EXPECT_EQ(bounds.left, screen.width - 20 - (bounds.width - 16));
    EXPECT_EQ(ShownPointers(), std::vector<std::string>{"TImage_PRT"});
    hint.Hide();

    // 0 takes the pointer's place.
    SetCursorPos(500, 600);
    hint.ShowHintBubble(ui::clNavy, "便利貼預覽", 5000, 0, 0);
    EXPECT_EQ(hint.Bounds().TopLeft(), (ui::Point{500 - 16, 600 - hint.Bounds().height}));
}

TEST_F(HintTest, ClosesByItselfAndTheSameTextDoesNotStartItsTimeAgain) {
    hint.ShowHintBubble(ui::clBlack, "第一個提示", 5000, 400, 300);
    EXPECT_FALSE(Close().Visible());
    EXPECT_TRUE(Timer().Enabled());
    EXPECT_EQ(Timer().Interval(), 5000u);
    const ui::Rect before = hint.Bounds();
    // Asked again for the same text, elsewhere and without a time: nothing
    // changes, the time runs on.
    hint.ShowHintBubble(ui::clRed, "第一個提示", 0, 700, 700);
    EXPECT_EQ(hint.Bounds(), before);
    EXPECT_FALSE(Close().Visible());
    EXPECT_EQ(Timer().Interval(), 5000u);
    EXPECT_EQ(Get<ui::Label>(hint, "TLabel_Hint").GetFont().color, ui::clBlack);
    // Another text is shown afresh.
    hint.ShowHintBubble(ui::clBlack, "第二個提示", 300, 400, 300);
    EXPECT_EQ(Timer().Interval(), 300u);
    EXPECT_TRUE(PumpUntil([&] { return !hint.Visible(); }, 5000ms));
    EXPECT_FALSE(Timer().Enabled());
    // Hidden, the same text shows again.
    hint.ShowHintBubble(ui::clBlack, "第二個提示", 5000, 400, 300);
    EXPECT_TRUE(hint.Visible());
}

TEST_F(HintTest, WithoutATimeItStaysUntilItsXIsClicked) {
    hint.ShowHintBubble(ui::clBlack, "提示", 0, 400, 300);
    EXPECT_TRUE(Close().Visible());
    EXPECT_EQ(Close().Caption(), "X");
    EXPECT_EQ(Close().Hint(), "關閉");
    EXPECT_FALSE(Timer().Enabled());
    PumpFor(200ms);
    EXPECT_TRUE(hint.Visible());
    // The close mark's centre on the screen is where a click closes it.
    const ui::Point mark = hint.CloseMarkCentre();
    const ui::Rect bounds = hint.Bounds();
    EXPECT_EQ(hint.ControlAt({mark.x - bounds.left, mark.y - bounds.top}), &Close());
    ClickAt(hint, {mark.x - bounds.left, mark.y - bounds.top});
    EXPECT_FALSE(hint.Visible());
}

TEST_F(HintTest, TheFeatureTipsShowWholeOnTheScreenWithTheirX) {
    const ui::Size screen = ui::ScreenSize();
    const std::string tips = mainwindow::FeatureTipsText(true, 3);
    hint.ShowHintBubble(8404992, tips, 0, screen.height / 2 + 250, screen.width / 2 - 100);
    const ui::Rect bounds = hint.Bounds();
    const ui::Rect bubble =
        Get<ui::Shape>(hint, "TShape_Background").Bounds().Offset(bounds.left, bounds.top);
    EXPECT_GE(bubble.left, 0);
    EXPECT_GE(bubble.top, 0);
    EXPECT_LE(bubble.Right(), screen.width);
    EXPECT_LE(bubble.Bottom(), screen.height);
    // Every line has its own, none wrapped.
    const ui::Label& text = Get<ui::Label>(hint, "TLabel_Hint");
    const int lines = static_cast<int>(std::count(tips.begin(), tips.end(), '\n')) + 1;
    EXPECT_GT(lines, 25);
    platform::win::WindowDC screenDc(nullptr);
    ui::Canvas canvas(screenDc.Get(), hint.Fonts());
    const int lineHeight = canvas.TextExtent("記", text.GetFont()).height;
    EXPECT_GE(lineHeight, 14);
    EXPECT_EQ(text.Bounds().height, lines * lineHeight);
    // The pointer can be put on the "X".
    const ui::Point mark = hint.CloseMarkCentre();
    SetCursorPos(mark.x, mark.y);
    EXPECT_TRUE(PointAt(Close()));
    EXPECT_EQ(hint.HoverControl(), &Close());
}

}  // namespace
}  // namespace planner
