// Each pop-up made, used and destroyed a hundred times gives back every
// GDI and USER object it took.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui/Picture.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/GuiTest.h"
#include "suite/popups/Edition.h"
#include "suite/popups/InfoBox.h"
#include "suite/popups/MsgBox.h"
#include "suite/popups/ProgressBox.h"
#include "suite/popups/ShowFrame.h"

namespace suite {
namespace {

namespace ui = platform::ui;
using ui::testing::GuiTest;

class PopupObjectsTest : public GuiTest {};

TEST_F(PopupObjectsTest, MessageBox) {
    ExpectNothingLeftAfter([this] {
        // Each pop-up is a local of the lambda, so its destructor runs inside the measured call.
        TTForm_MsgBox box;
        WhenIdle([&] { Click(Get<ui::SpeedButton>(box, "TSpeedButton_NO")); });
        EXPECT_EQ(box.ShowMessageBox("確定要執行？", 2, nullptr, 15133695), 0);
    });
}

TEST_F(PopupObjectsTest, ProgressBox) {
    // The owner is made outside the measured lambda, so its own window objects are not counted.
    ui::Form owner("TTForm_Main", {300, 200});
    ExpectNothingLeftAfter([&] {
        TTForm_ProgressBox box;
        box.ShowProgressBox("資料備份中", 12635902, 4, &owner, 5076221);
        for (int done = 1; done <= 4; ++done) box.StepProgressBox(done);
        // Hide ends the box here instead of CloseProgressBox; the destructor then enables the
        // owner that ShowProgressBox disabled.
        box.Hide();
    });
}

TEST_F(PopupObjectsTest, FrameAnimation) {
    ExpectNothingLeftAfter([] {
        TTForm_ShowFrame frame;
        // Width 60, height 30 at (100, 100): 60 / 10 = 6 steps at most.
        frame.ShowFrameAnimation(true, 30, false, ui::clGreen, 100, 100, 60);
    });
}

TEST_F(PopupObjectsTest, InformationBox) {
    const ui::Picture icon = ui::Picture::Create({16, 16}, ui::clRed);
    ExpectNothingLeftAfter([&] {
        TTForm_InfoBox box;
        box.ShowInfoBox(
            "標題", "按此開啟", 0, 6000, &icon, [] {}, "第二行");
        box.ShowNoActivate();
        // The click runs the empty action and closes the box before it is destroyed.
        Click(Get<ui::SpeedButton>(box, "TSpeedButton_Open"));
    });
}

TEST_F(PopupObjectsTest, AboutWindow) {
    SYSTEM_VERSION_INFO version;
    FillVersionInfo(version, kDorvelIdentity);
    ExpectNothingLeftAfter([&] {
        TTForm_Edition edition(version, nullptr);
        // An action that does nothing, so clicking or showing opens no link.
        edition.OpenLink = [](const std::string&) {};
        edition.ShowEdition();
        // Messages are handled once between showing and closing.
        Pump();
        edition.Close();
    });
}

}  // namespace
}  // namespace suite
