// The close dialog on the test display: its place, its advanced part that
// starts hidden on every showing, and what "O" and "X" do.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "planner/mainwindow/TTForm_CloseSystem.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/GuiTest.h"

namespace planner::mainwindow {
namespace {

namespace ui = platform::ui;
using ui::testing::GuiTest;

// Each test gets a new dialog, and its exit requests are recorded in order as their force flag.
class CloseSystemTest : public GuiTest {
protected:
    CloseSystemTest() {
        dialog.OnExitRequested = [this](bool force) { requests.push_back(force); };
    }
    ui::Label& Advanced() { return Get<ui::Label>(dialog, "TRzLabel_Advanced"); }
    ui::Control& ForceBox() { return Get<ui::Control>(dialog, "TRzCheckBox_Force"); }
    ui::SpeedButton& ExitButton() { return Get<ui::SpeedButton>(dialog, "TSpeedButton_Exit"); }

    // Rests the pointer on "進階 >>" and ticks the box it reveals.
    void TickForce() {
        // Resting the pointer on the label's centre is enough to reveal the box; no click is
        // needed.
        MoveTo(dialog, CentreInHost(Advanced()));
        ASSERT_TRUE(dialog.AdvancedShown());
        Click(ForceBox());
        ASSERT_TRUE(dialog.ForceChecked());
    }

    TTForm_CloseSystem dialog;
    std::vector<bool> requests;
};

// The dialog sits flush with the right edge, 30 pixels above the bottom, and stays on top; its
// corner pixel is painted in its transparent key colour, so the corners show through.
TEST_F(CloseSystemTest, ShowsAtTheBottomRightWithItsTextsOnTransparentCorners) {
    dialog.Show();
    const ui::Size screen = ui::ScreenSize();
    const ui::Rect bounds = dialog.Bounds();
    EXPECT_EQ(bounds.left, screen.width - bounds.width);
    EXPECT_EQ(bounds.top, screen.height - bounds.height - 30);
    EXPECT_TRUE(dialog.StayOnTop());
    EXPECT_EQ(dialog.TransparentColor(), 3635455);
    EXPECT_EQ(PaintedPixel(dialog, {0, 0}), 3635455);
    EXPECT_EQ(Get<ui::Label>(dialog, "TRzLabel_Question").Caption(), "確定要結束 Dorvel？");
    EXPECT_EQ(Get<ui::Label>(dialog, "TRzLabel_Notice").Caption(), "結束後,鬧鈴的即時通知也將失效");
    EXPECT_EQ(Advanced().Caption(), "進階 >>");
    EXPECT_EQ(Get<ui::Image>(dialog, "TImage_Emblem").GetPicture().GetSize(), (ui::Size{32, 32}));
    EXPECT_EQ(ExitButton().Caption(), "O");
    EXPECT_EQ(ExitButton().Hint(), "關閉");
    EXPECT_EQ(Get<ui::SpeedButton>(dialog, "TSpeedButton_Cancel").Caption(), "X");
    EXPECT_EQ(Get<ui::SpeedButton>(dialog, "TSpeedButton_Cancel").Hint(), "取消");
}

TEST_F(CloseSystemTest, AdvancedPartIsRevealedByThePointerAndResetOnEveryShowing) {
    dialog.Show();
    EXPECT_FALSE(dialog.AdvancedShown());
    EXPECT_FALSE(ForceBox().Showing());
    // Hidden, the box takes no click.
    ClickAt(dialog, CentreInHost(ForceBox()));
    EXPECT_FALSE(dialog.ForceChecked());

    TickForce();
    // The box's own painting shows the tick.
    const ui::Rect box = ForceBox().BoundsInHost();
    // A pixel 5 in from the box's left edge and 2 below its middle is painted in the tick colour.
    EXPECT_EQ(PaintedPixel(dialog, {box.left + 5, box.top + box.height / 2 + 2}),
              ui::RGBColor(0, 64, 128));
    Click(ForceBox());
    EXPECT_FALSE(dialog.ForceChecked());
    Click(ForceBox());
    EXPECT_TRUE(dialog.ForceChecked());

    // Closing and showing again hides the advanced part and clears the tick.
    dialog.Close();
    dialog.Show();
    EXPECT_FALSE(dialog.AdvancedShown());
    EXPECT_FALSE(dialog.ForceChecked());
}

TEST_F(CloseSystemTest, OAsksToEndForcedOnlyWithTheBoxTicked) {
    dialog.Show();
    // Without the tick, O asks for an unforced end.
    Click(ExitButton());
    EXPECT_EQ(requests, (std::vector<bool>{false}));
    EXPECT_TRUE(dialog.Visible());  // the main window decides what becomes of it

    dialog.Close();
    dialog.Show();
    // After the reset, the box must be revealed and ticked again to ask for a forced end.
    TickForce();
    Click(ExitButton());
    EXPECT_EQ(requests, (std::vector<bool>{false, true}));
}

TEST_F(CloseSystemTest, XAndEscapeCloseWithoutAskingToEnd) {
    dialog.Show();
    // Even with the box ticked, X and Escape only hide the dialog and record no request.
    TickForce();
    Click(Get<ui::SpeedButton>(dialog, "TSpeedButton_Cancel"));
    EXPECT_FALSE(dialog.Visible());
    dialog.Show();
    PressKey(dialog, VK_ESCAPE);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_TRUE(requests.empty());
}

}  // namespace
}  // namespace planner::mainwindow
