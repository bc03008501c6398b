// The message box on real windows: its answers, its look and its place.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/GuiTest.h"
#include "suite/popups/MsgBox.h"

namespace suite {
namespace {

namespace ui = platform::ui;
using ui::testing::GuiTest;

constexpr ui::TColor kNotice = 15133695;
// Back colours passed to ShowMessageBox; kNoteWarning is also the brush colour and painted pixel
// checked below.
constexpr ui::TColor kNoteWarning = 16707823;

class MsgBoxTest : public GuiTest {
protected:
    ui::SpeedButton& Button(const char* name) { return Get<ui::SpeedButton>(box, name); }

    // Answers the box, once it shows, through `answer`.
    int Ask(std::string_view text, int buttons, std::function<void()> answer) {
        // The answer waits until the message loop is idle, since ShowMessageBox below returns only
        // once the box is answered; the check inside shows the box is up when answered.
        WhenIdle([this, answer] {
            EXPECT_TRUE(box.Visible());
            answer();
        });
        // No owner, on the kNotice colour; the return value is the answer the callback produced.
        return box.ShowMessageBox(text, buttons, nullptr, kNotice);
    }

    TTForm_MsgBox box;
};

TEST_F(MsgBoxTest, NoReturnsZeroTheSingleOkOneAndOkOfThePairTwo) {
    EXPECT_EQ(Ask("確定要執行？", 2, [&] { Click(Button("TSpeedButton_NO")); }), 0);
    EXPECT_EQ(Ask("資料備份完成！", 1, [&] { Click(Button("TSpeedButton_OK")); }), 1);
    EXPECT_EQ(Ask("確定要執行？", 2, [&] { Click(Button("TSpeedButton_OK")); }), 2);
}

TEST_F(MsgBoxTest, AnyOtherCloseReturnsZeroAndEnterIsOk) {
    // Escape and WM_CLOSE end the box like NO with 0; Enter counts as OK and so gives 2 for the
    // two-button box.
    EXPECT_EQ(Ask("資料備份完成！", 1, [&] { PressKey(box, VK_ESCAPE); }), 0);
    EXPECT_EQ(Ask("確定要執行？", 2, [&] { PostMessageW(box.Handle(), WM_CLOSE, 0, 0); }), 0);
    EXPECT_EQ(Ask("確定要執行？", 2, [&] { PressKey(box, VK_RETURN); }), 2);
    EXPECT_FALSE(box.Visible());
}

TEST_F(MsgBoxTest, ShowsTheTextAsLabelAndHintOnTheColourWithTheButtonsOfItsKind) {
    const std::string text = "請先關閉開啟在桌面上的記事！";
    ui::Form owner("TTForm_Main", {1012, 718});
    owner.SetPosition({100, 50});
    owner.ShowNoActivate();
    WhenIdle([&] {
        auto& label = Get<ui::Label>(box, "TLabel_Msg");
        EXPECT_EQ(label.Caption(), text);
        EXPECT_EQ(label.Hint(), text);
        EXPECT_EQ(Get<ui::Shape>(box, "TShape_Back").GetBrush().color, kNoteWarning);
        EXPECT_EQ(PaintedPixel(box, {30, 60}), kNoteWarning);
        EXPECT_FALSE(Button("TSpeedButton_NO").Visible());
        EXPECT_EQ(Button("TSpeedButton_OK").Hint(), "關閉");
        EXPECT_EQ(Button("TSpeedButton_OK").Caption(), "OK");
        // 290 × 74, centred on its owner, on top, without a task-bar button.
        EXPECT_EQ(box.Bounds(), (ui::Rect{461, 372, 290, 74}));
        EXPECT_TRUE(box.StayOnTop());
        EXPECT_TRUE(GetWindowLongPtrW(box.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        // The owner waits while the box is open.
        EXPECT_FALSE(IsWindowEnabled(owner.Handle()));
        // Closing from inside the idle callback ends the waiting ShowMessageBox below.
        box.Close();
    });
    box.ShowMessageBox(text, 1, &owner, kNoteWarning);
    // Once ShowMessageBox returns, the owner is enabled again.
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));

    WhenIdle([&] {
        EXPECT_TRUE(Button("TSpeedButton_NO").Visible());
        EXPECT_EQ(Button("TSpeedButton_OK").Hint(), "確定");
        EXPECT_EQ(Button("TSpeedButton_NO").Hint(), "取消");
        EXPECT_EQ(Button("TSpeedButton_NO").Caption(), "NO");
        box.Close();
    });
    // The same box shown again with two buttons now has NO visible, and OK takes another hint.
    box.ShowMessageBox(text, 2, &owner, kNoteWarning);
}

TEST_F(MsgBoxTest, TheCornersAreTransparent) {
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(box.Handle(), &key, &alpha, &flags));
    // The window is layered with this colour key at full opacity, so pixels painted in it are
    // see-through.
    EXPECT_EQ(key, 3635455u);
    EXPECT_TRUE(flags & LWA_COLORKEY);
    EXPECT_EQ(alpha, 255);
    EXPECT_EQ(PaintedPixel(box, {0, 0}), 3635455);
    // (289, 73) is the last pixel of the 290 × 74 box, its bottom-right corner.
    EXPECT_EQ(PaintedPixel(box, {289, 73}), 3635455);
}

TEST_F(MsgBoxTest, ASecondMessageWhileOneShowsIsAnsweredNo) {
    int nested = -1;
    WhenIdle([&] {
        // Runs while the first box shows: the nested call gets 0, then Close ends the first box,
        // whose answer is 0 as well.
        nested = box.ShowMessageBox("第二個", 2, nullptr, kNotice);
        box.Close();
    });
    EXPECT_EQ(box.ShowMessageBox("第一個", 2, nullptr, kNotice), 0);
    EXPECT_EQ(nested, 0);
}

}  // namespace
}  // namespace suite
