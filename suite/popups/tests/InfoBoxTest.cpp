// The information box: its place, its time-out, its open action.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/GuiTest.h"
#include "suite/popups/InfoBox.h"

namespace suite {
namespace {

namespace ui = platform::ui;
using ui::testing::GuiTest;
using namespace std::chrono_literals;

class InfoBoxTest : public GuiTest {
protected:
    ui::SpeedButton& OpenArea() { return Get<ui::SpeedButton>(box, "TSpeedButton_Open"); }
    ui::Timer& CloseTimer() { return Get<ui::Timer>(box, "TTimer_Close"); }

    TTForm_InfoBox box;
};

TEST_F(InfoBoxTest, SitsAtTheBottomRightRaisedByItsOffsetWithTitleLinesAndIcon) {
    ui::Picture icon = ui::Picture::Create({16, 16}, ui::clRed);
    // Offset 0 and a time of 20000 ms, long enough that the close timer cannot hide the box during
    // the checks; no open action.
    box.ShowInfoBox("Dorvel 擷取桌面影像通知", "按此開啟", 0, 20000, &icon, nullptr,
                    "2009/7/23 22:15");
    box.ShowNoActivate();
    const ui::Size screen = ui::ScreenSize();
    // Width 219 and height 87: on a 1280 × 1024 screen this is left 1280 − 219 = 1061 and top 1024
    // − 87 − 0 − 30 = 907.
    EXPECT_EQ(box.Bounds(), (ui::Rect{screen.width - 219, screen.height - 87 - 30, 219, 87}));
    EXPECT_TRUE(box.StayOnTop());
    EXPECT_EQ(Get<ui::Label>(box, "TRzLabel_Title").Caption(), "Dorvel 擷取桌面影像通知");
    EXPECT_EQ(Get<ui::Label>(box, "TRzLabel_Msg1").Caption(), "按此開啟");
    EXPECT_EQ(Get<ui::Label>(box, "TRzLabel_Msg2").Caption(), "2009/7/23 22:15");
    // Its window text says the same, for programs that read it.
    EXPECT_EQ(box.Caption(), "Dorvel 擷取桌面影像通知\n按此開啟\n2009/7/23 22:15");
    EXPECT_EQ(Get<ui::Image>(box, "TImage_Icon").GetPicture().GetSize(), (ui::Size{16, 16}));
    EXPECT_EQ(Get<ui::SpeedButton>(box, "TSpeedButton_Close").Hint(), "關閉");
    EXPECT_EQ(OpenArea().Hint(), "開啟");
    EXPECT_EQ(PaintedPixel(box, {0, 0}), 3635455);
    box.Close();

    // Shown again with an offset, it stands that much higher.
    box.ShowInfoBox("標題", "第一行", 90, 20000, nullptr, nullptr, "第二行");
    box.ShowNoActivate();
    // An offset of 90 lifts the box by 90 pixels: on a 1024-high screen top goes from 907 to 817.
    EXPECT_EQ(box.Bounds().top, screen.height - 87 - 90 - 30);
    box.ShowInfoBox("標題", "只有一行", 90, 20000, nullptr, nullptr, "");
    // An empty second line is left out of the window text together with its line break.
    EXPECT_EQ(box.Caption(), "標題\n只有一行");
    // A null icon leaves the image empty even though the first show had a picture.
    EXPECT_TRUE(Get<ui::Image>(box, "TImage_Icon").GetPicture().Empty());
}

TEST_F(InfoBoxTest, DisappearsByItselfWhenItsTimeIsUp) {
    box.ShowInfoBox("標題", "第一行", 0, 6000, nullptr, nullptr, "第二行");
    EXPECT_FALSE(CloseTimer().Enabled());  // not before it shows
    box.ShowNoActivate();
    // ShowNoActivate starts the close timer, with the time given to ShowInfoBox as its interval.
    EXPECT_TRUE(CloseTimer().Enabled());
    EXPECT_EQ(CloseTimer().Interval(), 6000u);
    CloseTimer().Fire();  // six seconds later
    EXPECT_FALSE(box.Visible());
    // Firing once hides the box and also stops the timer.
    EXPECT_FALSE(CloseTimer().Enabled());

    // The same through the real timer, with a shorter time.
    box.ShowInfoBox("標題", "第一行", 0, 300, nullptr, nullptr, "第二行");
    box.ShowNoActivate();
    // After 100 ms the 300 ms time has not passed, so the box still shows; the next wait allows up
    // to five seconds for the timer's message.
    PumpFor(100ms);
    EXPECT_TRUE(box.Visible());
    EXPECT_TRUE(PumpUntil([&] { return !box.Visible(); }, 5000ms));
}

TEST_F(InfoBoxTest, WithoutTimeOutItStaysUntilClosed) {
    // A time of 0 starts no close timer: after 200 ms of messages the box is still there.
    box.ShowInfoBox("標題", "第一行", 0, 0, nullptr, nullptr, "第二行");
    box.ShowNoActivate();
    PumpFor(200ms);
    EXPECT_TRUE(box.Visible());
    Click(Get<ui::SpeedButton>(box, "TSpeedButton_Close"));
    EXPECT_FALSE(box.Visible());
}

TEST_F(InfoBoxTest, AClickOnTheMessageRunsTheOpenActionOnceAndCloses) {
    int opened = 0;
    box.ShowInfoBox(
        "Dorvel 擷取桌面影像通知", "按此開啟", 0, 6000, nullptr, [&] { ++opened; },
        "2009/7/23 22:15");
    box.ShowNoActivate();
    // With an open action the message area shows the hand cursor.
    EXPECT_EQ(OpenArea().GetCursor(), ui::Cursor::HandPoint);
    Click(OpenArea());
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(box.Visible());
    EXPECT_FALSE(CloseTimer().Enabled());
    // Handling messages after the close shows that no second call of the action arrives later.
    PumpFor(100ms);
    EXPECT_EQ(opened, 1);

    // Without an action the click only closes, and there is no hand.
    box.ShowInfoBox("標題", "第一行", 0, 6000, nullptr, nullptr, "第二行");
    box.ShowNoActivate();
    // Without an action the cursor stays the default one.
    EXPECT_EQ(OpenArea().GetCursor(), ui::Cursor::Default);
    Click(OpenArea());
    EXPECT_FALSE(box.Visible());
    EXPECT_EQ(opened, 1);
}

TEST_F(InfoBoxTest, TheTitleDragsTheBox) {
    box.ShowInfoBox("標題", "第一行", 0, 0, nullptr, nullptr, "第二行");
    box.ShowNoActivate();
    const ui::Point before = box.Bounds().TopLeft();
    Drag(Get<ui::Label>(box, "TRzLabel_Title"), -200, -100);
    EXPECT_EQ(box.Bounds().TopLeft(), (ui::Point{before.x - 200, before.y - 100}));
    box.Close();
}

TEST_F(InfoBoxTest, ANewMessageForAShowingBoxRestartsItsTime) {
    box.ShowInfoBox("標題", "第一行", 0, 6000, nullptr, nullptr, "第二行");
    box.ShowNoActivate();
    // The second show, made while the box is still up, replaces the time and the offset.
    box.ShowInfoBox("新標題", "新的一行", 40, 8000, nullptr, nullptr, "");
    box.ShowNoActivate();
    EXPECT_TRUE(CloseTimer().Enabled());
    EXPECT_EQ(CloseTimer().Interval(), 8000u);
    // The 87-high box with offset 40 stands 87 + 40 + 30 pixels above the bottom of the screen.
    EXPECT_EQ(box.Bounds().top, ui::ScreenSize().height - 87 - 40 - 30);
    box.Close();
}

}  // namespace
}  // namespace suite
