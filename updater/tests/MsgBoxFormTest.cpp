// The update notice on real windows: its modes, answers, texts and look.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/GuiTest.h"
#include "suite/popups/PopupLook.h"
#include "updater/MsgBoxForm.h"

namespace updater {
namespace {

namespace ui = platform::ui;
using ui::testing::GuiTest;

// The ask message of most tests, also expected as the message label's hint.
constexpr char kAsk[] = "[ Quenta ] 程式已下載但尚未更新，是否立即更新？";

// Each test drives one notice: WhenIdle queues checks and an answer that run once the shown notice
// is idle, and Show returns the notice's result after that answer closes it.
class MsgBoxFormTest : public GuiTest {
protected:
    ui::SpeedButton& Button(const char* name) { return Get<ui::SpeedButton>(notice, name); }

    // Answers the notice, once it shows, through `answer`.
    int Ask(int mode, std::function<void()> answer) {
        WhenIdle([this, answer] {
            EXPECT_TRUE(notice.Visible());
            answer();
        });
        // Show returns only after `answer` has closed the notice.
        return notice.Show(mode, "Quenta", kAsk);
    }

    TTForm_MsgBox notice{UpdaterVersion()};
};

TEST_F(MsgBoxFormTest, EachModeShowsItsButtonsAndGivesTheirResults) {
    // The visible buttons in a fixed order, joined by spaces, so one comparison checks both which
    // buttons show and that no other does.
    const auto shown = [&] {
        std::string names;
        for (const char* name : {"TSpeedButton_Close", "TSpeedButton_OK", "TSpeedButton_NO"})
            if (Button(name).Visible()) names += std::string(names.empty() ? "" : " ") + name;
        return names;
    };
    std::string inTell, inAsk;
    // Close in tell mode gives 1, OK in ask mode gives 2 and NO in ask mode gives 0, all on the
    // same notice.
    EXPECT_EQ(Ask(kNoticeTell,
                  [&] {
                      inTell = shown();
                      Click(Button("TSpeedButton_Close"));
                  }),
              1);
    EXPECT_EQ(inTell, "TSpeedButton_Close");
    EXPECT_EQ(Ask(kNoticeAsk,
                  [&] {
                      inAsk = shown();
                      Click(Button("TSpeedButton_OK"));
                  }),
              2);
    EXPECT_EQ(inAsk, "TSpeedButton_OK TSpeedButton_NO");
    EXPECT_EQ(Ask(kNoticeAsk, [&] { Click(Button("TSpeedButton_NO")); }), 0);
    EXPECT_FALSE(notice.Visible());
}

TEST_F(MsgBoxFormTest, ARefusedInstallerIsToldWithOneButtonThatOnlyCloses) {
    // Each way of closing it ends the notice; afterwards a mode with the
    // single button reads "立即更新" again.
    const std::function<void()> closes[] = {
        [&] { Click(Button("TSpeedButton_Close")); },
        [&] { PressKey(notice, VK_RETURN); },
        [&] { PressKey(notice, VK_ESCAPE); },
    };
    // All three closings reuse one notice, so each pass also shows that the one before left it
    // ready to show again.
    for (const auto& close : closes) {
        bool checked = false;
        WhenIdle([&] {
            EXPECT_TRUE(notice.Visible());
            EXPECT_TRUE(Button("TSpeedButton_Close").Visible());
            EXPECT_FALSE(Button("TSpeedButton_OK").Visible());
            EXPECT_FALSE(Button("TSpeedButton_NO").Visible());
            EXPECT_EQ(Button("TSpeedButton_Close").Caption(), "確定");
            EXPECT_EQ(Button("TSpeedButton_Close").Hint(), "關閉");
            EXPECT_EQ(Get<ui::Label>(notice, "TLabel_AppName").Caption(), "Quenta");
            EXPECT_EQ(Get<ui::Label>(notice, "TLabel_Msg").Caption(), kUntrustedInstallerMessage);
            checked = true;
            close();
        });
        // TellRefused returns once the notice closes; `checked` proves the idle checks ran while
        // it showed.
        notice.TellRefused("Quenta", kUntrustedInstallerMessage);
        EXPECT_TRUE(checked);
        EXPECT_FALSE(notice.Visible());
    }
    std::string caption;
    // A later Show in tell mode must bring back the button's caption, which TellRefused had set to
    // "確定".
    EXPECT_EQ(Ask(kNoticeTell,
                  [&] {
                      caption = Button("TSpeedButton_Close").Caption();
                      Click(Button("TSpeedButton_Close"));
                  }),
              1);
    EXPECT_EQ(caption, "立即更新");
}

TEST_F(MsgBoxFormTest, AnyOtherCloseGivesZeroAndEnterUpdates) {
    // Escape and WM_CLOSE give 0 whatever the mode; Enter gives the mode's update result, 2 in ask
    // mode and 1 in tell mode.
    EXPECT_EQ(Ask(kNoticeTell, [&] { PressKey(notice, VK_ESCAPE); }), 0);
    EXPECT_EQ(Ask(kNoticeAsk, [&] { PostMessageW(notice.Handle(), WM_CLOSE, 0, 0); }), 0);
    EXPECT_EQ(Ask(kNoticeAsk, [&] { PressKey(notice, VK_RETURN); }), 2);
    EXPECT_EQ(Ask(kNoticeTell, [&] { PressKey(notice, VK_RETURN); }), 1);
}

TEST_F(MsgBoxFormTest, ShowsTheProgramAndItsMessageCentredInTheSuitesLook) {
    WhenIdle([&] {
        EXPECT_EQ(Get<ui::Label>(notice, "TLabel_AppName").Caption(), "Quenta");
        EXPECT_EQ(Get<ui::Label>(notice, "TLabel_Msg").Caption(), kAsk);
        EXPECT_EQ(Get<ui::Label>(notice, "TLabel_Msg").Hint(), kAsk);
        EXPECT_EQ(Get<ui::Label>(notice, "TLabel_Title").Caption(), "程式更新通知");
        EXPECT_EQ(Button("TSpeedButton_OK").Caption(), "立即更新");
        EXPECT_EQ(Button("TSpeedButton_OK").Hint(), "執行更新");
        EXPECT_EQ(Button("TSpeedButton_Close").Caption(), "立即更新");
        EXPECT_EQ(Button("TSpeedButton_Close").Hint(), "執行更新");
        EXPECT_EQ(Button("TSpeedButton_NO").Caption(), "下次更新");
        EXPECT_EQ(Button("TSpeedButton_NO").Hint(), "結束離開");
        EXPECT_EQ(Get<ui::Image>(notice, "TImage_Logo").Hint(), "拜訪「Velkor網站」");

        // 372 × 188, centred on the screen, on top, without a task-bar button.
        const ui::Size screen = ui::ScreenSize();
        // Centred by integer halves: on a 1920 × 1080 screen the notice sits at 774, 446.
        EXPECT_EQ(notice.Bounds(),
                  (ui::Rect{(screen.width - 372) / 2, (screen.height - 188) / 2, 372, 188}));
        EXPECT_TRUE(notice.StayOnTop());
        EXPECT_TRUE(GetWindowLongPtrW(notice.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        // Only the rounded shape shows: the corners are the colour key.
        EXPECT_EQ(notice.TransparentColor(), suite::popups::kPopupColourKey);
        // The two corner pixels are painted in the colour key and so are not shown, while the
        // point 186, 140 inside the shape is not the key.
        EXPECT_EQ(PaintedPixel(notice, {0, 0}), suite::popups::kPopupColourKey);
        EXPECT_EQ(PaintedPixel(notice, {371, 187}), suite::popups::kPopupColourKey);
        EXPECT_NE(PaintedPixel(notice, {186, 140}), suite::popups::kPopupColourKey);
        // Closing the notice without a button gives 0 from Show.
        notice.Close();
    });
    EXPECT_EQ(notice.Show(kNoticeAsk, "Quenta", kAsk), 0);
    // The maker's address is checked from the version alone, without the window.
    EXPECT_EQ(MakerSiteAddress(UpdaterVersion()), "http://www.velkor.com.tw/?ow=TUP");
}

TEST_F(MsgBoxFormTest, TheTitleDragsTheForm) {
    WhenIdle([&] {
        const ui::Rect before = notice.Bounds();
        // Dragging the title by 40, 25 must move the form by the same amount.
        Drag(Get<ui::Label>(notice, "TLabel_Title"), 40, 25);
        const ui::Rect after = notice.Bounds();
        EXPECT_EQ(after.left - before.left, 40);
        EXPECT_EQ(after.top - before.top, 25);
        // NO closes the notice, so Show returns 0.
        Click(Button("TSpeedButton_NO"));
    });
    EXPECT_EQ(notice.Show(kNoticeAsk, "Quenta", kAsk), 0);
}

}  // namespace
}  // namespace updater
