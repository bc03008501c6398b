// The scroll box on a real form: a child window that hosts windowless and
// native controls, scrolls them by its bar and the wheel, keeps its range
// while automatic scrolling is off, brings a control into view, and leaves
// the controls and the range to its owner under owner placement.
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/testing/GuiTest.h"

namespace platform::ui {
namespace {

using testing::GuiTest;

// The wParam of a wheel turn of `delta` (WHEEL_DELTA a notch away from the user).
WPARAM Wheel(int delta) {
    return MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta)));
}

class ScrollBoxTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        box = &form.Add<ScrollBox>(nullptr, "TScrollBox_List", {10, 10, 220, 160});
        box->SetColor(clWhite);
        // Ten bands of 40 pixels, 10 apart: 500 pixels of content.
        for (int i = 0; i < 10; ++i) {
            auto& band =
                box->Add<Panel>(nullptr, "TPanel_Band" + std::to_string(i), {5, i * 50, 150, 40});
            band.SetColor(RGBColor(0, 0, 20 * i + 40));
            bands.push_back(&band);
        }
        memo = &box->Add<Memo>(nullptr, "TMemo_Text", {5, 460, 150, 40});
        form.Show();
        Pump();
    }

    // The memo window's top in the box's client area.
    int MemoTop() const {
        RECT r{};
        GetWindowRect(memo->Handle(), &r);
        POINT p{r.left, r.top};
        ScreenToClient(box->Handle(), &p);
        return p.y;
    }

    Form form{"TTForm_ScrollDemo", {240, 180}};
    ScrollBox* box = nullptr;
    std::vector<Panel*> bands;
    Memo* memo = nullptr;
};

TEST_F(ScrollBoxTest, TheWheelAndTheBarMoveEveryControlAndClampToTheContent) {
    ASSERT_EQ(box->ContentHeight(), 500);
    const int page = box->ClientSize().height;

    SendMessageW(box->Handle(), WM_MOUSEWHEEL, Wheel(-WHEEL_DELTA), 0);
    EXPECT_EQ(box->ScrollPos(), ScrollBox::kWheelStep);
    EXPECT_EQ(bands[2]->Bounds().top, 100 - ScrollBox::kWheelStep);
    EXPECT_EQ(MemoTop(), 460 - ScrollBox::kWheelStep);
    // What the box paints follows: band 2 now lies where band 1 was drawn.
    Pump();
    EXPECT_EQ(PaintedPixel(*box, {20, 100 - ScrollBox::kWheelStep + 5}), bands[2]->Color());

    SendMessageW(box->Handle(), WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(box->ScrollPos(), 500 - page);
    EXPECT_EQ(MemoTop() + 40, page);  // the last control ends at the bottom
    SendMessageW(box->Handle(), WM_MOUSEWHEEL, Wheel(-3 * WHEEL_DELTA), 0);
    EXPECT_EQ(box->ScrollPos(), 500 - page);

    SendMessageW(box->Handle(), WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
    EXPECT_EQ(box->ScrollPos(), 500 - page - ScrollBox::kLineStep);
    SendMessageW(box->Handle(), WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(box->ScrollPos(), 0);
    SendMessageW(box->Handle(), WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(box->ScrollPos(), page);
    SendMessageW(box->Handle(), WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_EQ(box->ScrollPos(), 0);
    EXPECT_EQ(bands[0]->Bounds().top, 0);
    EXPECT_EQ(MemoTop(), 460);
}

TEST_F(ScrollBoxTest, ClicksReachTheControlsWhereTheyAreAfterScrolling) {
    int clicked = -1;
    for (int i = 0; i < 10; ++i) bands[size_t(i)]->OnClick = [&clicked, i] { clicked = i; };
    box->ScrollTo(100);
    ClickAt(*box, {20, 10});
    EXPECT_EQ(clicked, 2);
    bool background = false;
    box->OnMouseDown = [&](const MouseEvent&) { background = true; };
    PressAt(*box, {200, 10});
    ReleaseAt(*box, {200, 10});
    EXPECT_TRUE(background);
}

TEST_F(ScrollBoxTest, RangeWaitsWhileAutomaticScrollingIsOffAndScrollInViewShowsAControl) {
    box->SetAutoScroll(false);
    auto& extra = box->Add<Panel>(nullptr, "TPanel_Extra", {5, 700, 150, 40});
    box->Invalidate();
    Pump();
    EXPECT_EQ(box->ContentHeight(), 500);
    box->SetAutoScroll(true);
    EXPECT_EQ(box->ContentHeight(), 740);

    box->ScrollInView(extra);
    EXPECT_EQ(extra.Bounds().Bottom(), box->ClientSize().height);
    box->ScrollInView(*bands[1]);
    EXPECT_EQ(bands[1]->Bounds().top, 0);

    // Removing the lowest control shortens the range and pulls the view up.
    box->ScrollTo(box->ContentHeight());
    box->Remove(extra);
    box->UpdateScrollRange();
    EXPECT_EQ(box->ContentHeight(), 500);
    EXPECT_EQ(box->ScrollPos(), 500 - box->ClientSize().height);
}

TEST_F(ScrollBoxTest, UnderOwnerPlacementScrollingMovesNoControlAndTheRangeIsTheOwners) {
    box->SetOwnerPlacement(true);
    box->SetContentHeight(2000);
    const int page = box->ClientSize().height;
    std::vector<int> placedAt;
    box->OnScroll = [&] { placedAt.push_back(box->ScrollPos()); };
    auto bar = [&] {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        GetScrollInfo(box->Handle(), SB_VERT, &info);
        return std::make_pair(info.nMax, info.nPos);
    };

    SendMessageW(box->Handle(), WM_MOUSEWHEEL, Wheel(-WHEEL_DELTA), 0);
    EXPECT_EQ(box->ScrollPos(), ScrollBox::kWheelStep);
    EXPECT_EQ(bands[2]->Bounds().top, 100);
    EXPECT_EQ(MemoTop(), 460);
    // A paint leaves the range the owner's, whatever the controls cover.
    box->Invalidate();
    Pump();
    EXPECT_EQ(box->ContentHeight(), 2000);
    SendMessageW(box->Handle(), WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(box->ScrollPos(), 2000 - page);
    EXPECT_EQ(bar(), std::make_pair(1999, 2000 - page));

    // A shorter content pulls the view up, and the bar follows.
    box->SetContentHeight(300);
    EXPECT_EQ(box->ScrollPos(), 300 - page);
    EXPECT_EQ(bar(), std::make_pair(299, 300 - page));
    EXPECT_EQ(placedAt, (std::vector<int>{ScrollBox::kWheelStep, 2000 - page, 300 - page}));
    EXPECT_EQ(bands[9]->Bounds().top, 450);
}

}  // namespace
}  // namespace platform::ui
