// The progress box: counting, animating, and its owner disabled meanwhile.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/GuiTest.h"
#include "suite/popups/ProgressBox.h"

namespace suite {
namespace {

namespace ui = platform::ui;
using ui::testing::GuiTest;
using namespace std::chrono_literals;

constexpr ui::TColor kShape = 12635902;
constexpr ui::TColor kBar = 5076221;

class ProgressBoxTest : public GuiTest {
protected:
    ProgressBoxTest() : owner("TTForm_Main", {1012, 718}) {
        owner.SetPosition({100, 50});
        owner.ShowNoActivate();
    }

    std::string Label() { return Get<ui::Label>(box, "TLabel_Msg").Caption(); }
    int LitCount() {
        int lit = 0;
        for (int i = 0; i < 10; ++i) lit += box.SegmentVisible(i) ? 1 : 0;
        return lit;
    }

    ui::Form owner;
    TTForm_ProgressBox box;
};

TEST_F(ProgressBoxTest, TwentyItemsLightSegmentNineAtTheTwentiethAndEndAtOneHundredPercent) {
    box.ShowProgressBox("資料備份中", kShape, 20, &owner, kBar);
    EXPECT_TRUE(box.Visible());
    EXPECT_EQ(LitCount(), 0);
    for (int done = 1; done <= 19; ++done) box.StepProgressBox(done);
    EXPECT_EQ(LitCount(), 9);
    EXPECT_FALSE(box.SegmentVisible(9));
    EXPECT_EQ(Label(), "資料備份中 ... 95%");
    box.StepProgressBox(20);
    EXPECT_TRUE(box.SegmentVisible(9));
    EXPECT_EQ(LitCount(), 10);
    EXPECT_EQ(Label(), "資料備份中 ... 100%");
    // Painted at once, without the message loop: the last segment shows in
    // the bar colour.
    const ui::Rect last = Get<ui::Shape>(box, "TShape_Step9").Bounds();
    EXPECT_EQ(PaintedPixel(box, last.Centre()), kBar);
}

TEST_F(ProgressBoxTest, LooksAndSitsAsTheProgramAsks) {
    box.ShowProgressBox("", kShape, 5, &owner, kBar);
    EXPECT_EQ(Label(), TTForm_ProgressBox::kDefaultText);
    EXPECT_EQ(Get<ui::Label>(box, "TLabel_Msg").GetFont().color, kBar);
    EXPECT_EQ(Get<ui::Label>(box, "TLabel_Msg").Hint(), "資料正在擷取中, 請稍候");
    EXPECT_EQ(Get<ui::Shape>(box, "TShape_Back").GetBrush().color, kShape);
    EXPECT_EQ(Get<ui::Shape>(box, "TShape_Step0").GetBrush().color, kBar);
    EXPECT_EQ(Get<ui::Shape>(box, "TShape_Step0").Bounds().GetSize(), (ui::Size{22, 4}));
    EXPECT_EQ(box.Bounds(), (ui::Rect{478, 384, 256, 50}));
    EXPECT_EQ(PaintedPixel(box, {128, 4}), kShape);
    EXPECT_EQ(PaintedPixel(box, {0, 0}), 3635455);
    box.CloseProgressBox();
}

TEST_F(ProgressBoxTest, DisablesItsOwnerUntilItClosesAfterAShortWait) {
    box.ShowProgressBox("資料匯入中", kShape, 3, &owner, kBar);
    EXPECT_FALSE(IsWindowEnabled(owner.Handle()));
    const auto start = std::chrono::steady_clock::now();
    box.CloseProgressBox();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    EXPECT_FALSE(box.Visible());
    EXPECT_FALSE(Get<ui::Timer>(box, "TTimer_Progress").Enabled());

    // A box that goes away while showing gives its owner back too.
    {
        TTForm_ProgressBox other;
        other.ShowProgressBox("x", kShape, 3, &owner, kBar);
        EXPECT_FALSE(IsWindowEnabled(owner.Handle()));
    }
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
}

TEST_F(ProgressBoxTest, WithNothingToCountTheBarFillsEverySecondAndStartsOver) {
    box.ShowProgressBox("資料正在擷取中, 請稍候", kShape, 0, &owner, kBar);
    ui::Timer& timer = Get<ui::Timer>(box, "TTimer_Progress");
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 100u);
    // The real timer lights the first segment.
    EXPECT_TRUE(PumpUntil([&] { return box.SegmentVisible(0); }, 2000ms));
    timer.Stop();
    timer.Start();
    // Then tick by tick: segments 1 to 9 join, and the next tick starts
    // over with segment 0 alone.
    int lit = LitCount();
    while (lit < 10) {
        timer.Fire();
        EXPECT_EQ(LitCount(), lit + 1);
        lit = LitCount();
    }
    timer.Fire();
    EXPECT_EQ(LitCount(), 1);
    EXPECT_TRUE(box.SegmentVisible(0));
    // Counting steps do nothing to an animating box.
    box.StepProgressBox(5);
    EXPECT_EQ(Label(), "資料正在擷取中, 請稍候");
    box.CloseProgressBox();
}

}  // namespace
}  // namespace suite
