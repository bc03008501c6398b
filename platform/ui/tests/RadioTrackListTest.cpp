// Radio buttons, the track bar, the list box and the spin edit's increment
// on a real form: groups by parent, what the user's input runs and what
// the program's changes do not, and no handles left.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include "platform/ui/Form.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SpinEdit.h"
#include "platform/ui/TrackBar.h"
#include "platform/ui/testing/GuiTest.h"

namespace platform::ui {
namespace {

using testing::GuiTest;

class RadioTrackListTest : public GuiTest {
protected:
    // By the time this body runs, the members below are built in declaration order, so `group` and
    // the other controls already exist on `form`.
    RadioTrackListTest() {
        for (int i = 0; i < 3; ++i) {
            // All three radios share `group` as parent and form one group apart from `outside`.
            radios[i] =
                &form.Add<RadioButton>(&group, "TRadioButton_" + std::to_string(i),
                                       Rect{4, 4 + 20 * i, 100, 18}, "選項" + std::to_string(i));
            radios[i]->OnClick = [this, i] { clicked.push_back(i); };
        }
        // OnChange is set after the range and position, so the setup counts no change.
        bar.SetRange(1, 50);
        bar.SetPosition(10);
        bar.OnChange = [this] { ++barChanges; };
        form.SetPosition({400, 100});
        form.ShowNoActivate();
        Pump();
    }

    // Declared first because every control below is added to it in its own initializer.
    Form form{"TTForm_Radio", {320, 200}, {.stayOnTop = true}};
    Panel& group = form.Add<Panel>(nullptr, "TPanel_Group", Rect{0, 0, 110, 70});
    RadioButton* radios[3]{};
    RadioButton& outside =
        form.Add<RadioButton>(nullptr, "TRadioButton_Outside", Rect{4, 80, 100, 18}, "外");
    TrackBar& bar = form.Add<TrackBar>(nullptr, "TTrackBar_Tone", Rect{120, 4, 180, 30});
    ListBox& list = form.Add<ListBox>(nullptr, "TListBox_Days", Rect{120, 40, 180, 80});
    std::vector<int> clicked;
    int barChanges = 0;
};

TEST_F(RadioTrackListTest, AClickChecksOneOfItsGroupAndRunsOnClickEachTime) {
    // Checked first to show that clicks in the panel's group leave it alone.
    outside.SetChecked(true);
    Click(*radios[1]);
    EXPECT_TRUE(radios[1]->Checked());
    Click(*radios[2]);
    Click(*radios[2]);  // checked already: OnClick runs again
    EXPECT_FALSE(radios[1]->Checked());
    EXPECT_TRUE(radios[2]->Checked());
    EXPECT_EQ(clicked, (std::vector<int>{1, 2, 2}));
    // Another parent is another group.
    EXPECT_TRUE(outside.Checked());

    radios[0]->SetChecked(true);  // the program's change runs nothing
    // Even without a click, checking one still unchecks the rest of its group.
    EXPECT_FALSE(radios[2]->Checked());
    EXPECT_EQ(clicked.size(), 3u);

    radios[0]->SetEnabled(false);
    ClickAt(form, CentreInHost(*radios[0]));
    // Unchecks radios[0], so the next click is the one that would check it if a disabled radio
    // took clicks.
    radios[1]->SetChecked(true);
    ClickAt(form, CentreInHost(*radios[0]));
    EXPECT_FALSE(radios[0]->Checked());  // a disabled one takes no click
}

TEST_F(RadioTrackListTest, TheTrackBarReportsTheUsersMovesOnly) {
    EXPECT_EQ(bar.Position(), 10);
    EXPECT_EQ(bar.MinValue(), 1);
    EXPECT_EQ(bar.MaxValue(), 50);
    bar.SetPosition(80);
    EXPECT_EQ(bar.Position(), 50);  // clamped
    EXPECT_EQ(barChanges, 0);

    bar.SetPosition(10);
    // Right moves the bar one step, 10 to 11.
    SendMessageW(bar.Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(bar.Handle(), WM_KEYUP, VK_RIGHT, 0);
    Pump();
    EXPECT_EQ(bar.Position(), 11);
    EXPECT_EQ(barChanges, 1);  // the move, not its end
    // Slide counts as a user move, so it raises the change count, unlike SetPosition.
    bar.Slide(3);
    EXPECT_EQ(bar.Position(), 3);
    EXPECT_EQ(barChanges, 2);
}

TEST_F(RadioTrackListTest, TheListAddsDeletesAndSelects) {
    for (const char* day : {"2024/3/8", "2024/12/25", "2025/1/1"}) list.AddItem(day);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(1), "2024/12/25");
    // An index past the end gives an empty string.
    EXPECT_EQ(list.Item(3), "");
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), 1);
    list.DeleteItem(1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(1), "2025/1/1");
    // Indexes out of range, past the end or negative, delete nothing.
    list.DeleteItem(5);
    list.DeleteItem(-1);
    EXPECT_EQ(list.Count(), 2);
    // A click on an item selects it.
    const LRESULT height = SendMessageW(list.Handle(), LB_GETITEMHEIGHT, 0, 0);
    // One and a half rows down is the middle of row 1; with a row height of 16, y is 24.
    const LPARAM at = MAKELPARAM(10, height + height / 2);
    SendMessageW(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list.Handle(), WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(list.ItemIndex(), 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(RadioTrackListTest, SpinStepsGoByTheIncrementWithinTheRange) {
    SpinEdit& spin = form.Add<SpinEdit>(nullptr, "TRzSpinEdit_Seconds", Rect{4, 110, 60, 22});
    spin.SetRange(5, 50);
    spin.SetIncrement(5);
    spin.SetValue(45);
    // From 45 one increment of 5 reaches the top of the range, 50.
    SendMessageW(spin.Handle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(spin.Value(), 50);
    // Already at 50, another step stays there.
    SendMessageW(spin.Handle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(spin.Value(), 50);
    spin.Step(-1);
    spin.Step(-1);
    // Two steps down from 50: 45, then 40.
    EXPECT_EQ(spin.Value(), 40);
}

TEST_F(RadioTrackListTest, NoHandlesLeftBehind) {
    // Each call builds, shows and destroys a whole form, since `other` goes out of scope at its
    // end.
    const auto cycle = [&] {
        Form other("TTForm_Other", {220, 120});
        auto& r = other.Add<RadioButton>(nullptr, "TRadioButton_A", Rect{4, 4, 80, 18}, "甲");
        auto& t = other.Add<TrackBar>(nullptr, "TTrackBar_A", Rect{4, 30, 150, 30});
        auto& l = other.Add<ListBox>(nullptr, "TListBox_A", Rect{4, 64, 150, 50});
        l.SetFont({"Arial", 9});
        l.AddItem("2024/1/1");
        t.SetRange(1, 50);
        r.SetChecked(true);
        other.ShowNoActivate();
        Pump();
    };
    // One cycle before the count, so anything made once and kept is not charged to the 50 that
    // follow.
    cycle();
    Pump();
    const auto before = testing::CountGuiObjects();
    for (int i = 0; i < 50; ++i) cycle();
    Pump();
    EXPECT_EQ(testing::CountGuiObjects(), before);
}

}  // namespace
}  // namespace platform::ui
