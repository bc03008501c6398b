// The spin edit and the drop-down list on a real form: what the arrows, the
// keys and typing do, what the program's changes do, and no handles left.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/SpinEdit.h"
#include "platform/ui/testing/GuiTest.h"

namespace platform::ui {
namespace {

using testing::GuiTest;

// The fixture holds a year spin edit limited to 1912–2050 and starting at 2000, and a combo box
// with twelve items. changes and picks count the OnChange calls of each control.
class SpinComboTest : public GuiTest {
protected:
    SpinComboTest() {
        spin.SetRange(1912, 2050);
        spin.SetValue(2000);
        // OnChange is set after SetValue(2000), so the starting value is not counted and each test
        // begins with changes at 0.
        spin.OnChange = [this] { ++changes; };
        for (int month = 1; month <= 12; ++month) {
            combo.AddItem(std::to_string(month) + "月");
        }
        combo.OnChange = [this] { ++picks; };
        form.SetPosition({400, 100});
        // The form is shown and pumped so the controls have their windows before any test sends
        // messages to them.
        form.ShowNoActivate();
        Pump();
    }

    // Presses and releases an arrow of the spin edit: its upper or lower half.
    void PressArrow(bool up) {
        // The arrows are a separate up-down window inside the spin edit, found by its class. A
        // failed ASSERT leaves only this helper, not the test.
        HWND arrows = FindWindowExW(spin.Handle(), nullptr, UPDOWN_CLASSW, nullptr);
        ASSERT_NE(arrows, nullptr);
        RECT r{};
        GetClientRect(arrows, &r);
        // The point is at the horizontal centre. It sits 2 pixels below the top for the upper
        // arrow, or 3 above the bottom for the lower one: with a client height of 22 that is y 2
        // or 19.
        const LPARAM at = MAKELPARAM(r.right / 2, up ? 2 : r.bottom - 3);
        SendMessageW(arrows, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(arrows, WM_LBUTTONUP, 0, at);
        Pump();
    }

    std::wstring EditText() const {
        wchar_t text[32]{};
        GetWindowTextW(spin.Handle(), text, 32);
        return text;
    }

    // Members are built in declaration order, so form must come before spin and combo, which are
    // added to it.
    Form form{"TTForm_Spin", {220, 60}, {.stayOnTop = true}};
    SpinEdit& spin = form.Add<SpinEdit>(nullptr, "CCSpinEdit_Year", Rect{5, 4, 48, 22});
    ComboBox& combo = form.Add<ComboBox>(nullptr, "CComboBox_Month", Rect{106, 4, 48, 21});
    int changes = 0;
    int picks = 0;
};

TEST_F(SpinComboTest, ArrowsAndKeysStepWithinTheRange) {
    PressArrow(true);
    EXPECT_EQ(spin.Value(), 2001);
    EXPECT_EQ(EditText(), L"2001");
    PressArrow(false);
    PressArrow(false);
    EXPECT_EQ(spin.Value(), 1999);
    EXPECT_EQ(changes, 3);

    SendMessageW(spin.Handle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(spin.Value(), 2000);

    spin.SetValue(2050);
    // The counter is reset after SetValue(2050) so the arrow press at the top of the range is
    // judged alone.
    changes = 0;
    PressArrow(true);
    EXPECT_EQ(spin.Value(), 2050);
    EXPECT_EQ(changes, 0);  // nothing changed at the end of the range
    // SetValue clamps to the range and still counts as one change, unlike the combo box's
    // SetItemIndex.
    spin.SetValue(1800);
    EXPECT_EQ(spin.Value(), 1912);
    EXPECT_EQ(EditText(), L"1912");
    EXPECT_EQ(changes, 1);
}

TEST_F(SpinComboTest, TypingCountsOnlyWithTheEditorEnabled) {
    SendMessageW(spin.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"1950"));
    EXPECT_EQ(spin.Value(), 1950);
    EXPECT_EQ(changes, 1);
    SendMessageW(spin.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"3000"));
    // The edit keeps showing "3000", as checked below; only the value refuses it.
    EXPECT_EQ(spin.Value(), 1950);  // out of range: not taken

    spin.SetEditorEnabled(false);
    SendMessageW(spin.Handle(), EM_SETSEL, 0, -1);
    SendMessageW(spin.Handle(), WM_CHAR, L'7', 0);
    EXPECT_EQ(EditText(), L"3000");
    // Focus is given and then taken away so the spin edit sees itself being left, which rewrites
    // its text from the value.
    SetFocus(spin.Handle());
    SetFocus(form.Handle());
    Pump();
    EXPECT_EQ(EditText(), L"1950");  // leaving shows the value again
}

TEST_F(SpinComboTest, UserPicksRunOnChangeProgramChangesDoNot) {
    EXPECT_EQ(combo.Count(), 12);
    EXPECT_EQ(combo.Item(10), "11月");
    // An index past the last item gives an empty string, and no item is selected before the first
    // pick.
    EXPECT_EQ(combo.Item(12), "");
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.SetItemIndex(2);
    EXPECT_EQ(combo.ItemIndex(), 2);
    EXPECT_EQ(picks, 0);

    SendMessageW(combo.Handle(), WM_KEYDOWN, VK_DOWN, 0);
    Pump();
    EXPECT_EQ(combo.ItemIndex(), 3);
    EXPECT_EQ(picks, 1);

    // An index outside the list clears the selection to -1.
    combo.SetItemIndex(40);
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.Clear();
    EXPECT_EQ(combo.Count(), 0);
}

TEST_F(SpinComboTest, NoHandlesLeftBehind) {
    const auto cycle = [&] {
        Form other("TTForm_Other", {220, 60});
        auto& s = other.Add<SpinEdit>(nullptr, "CCSpinEdit_Year", Rect{5, 4, 48, 22});
        auto& c = other.Add<ComboBox>(nullptr, "CComboBox_Day", Rect{60, 4, 50, 21});
        s.SetFont({"Arial", 9});
        c.SetFont({"Arial", 9});
        c.AddItem("1日");
        s.SetValue(3);
        other.ShowNoActivate();
        Pump();
    };
    // The count is taken only after one warm-up cycle. Each cycle's form is destroyed with its
    // controls when the lambda returns, and 50 more cycles must leave the count unchanged.
    cycle();  // the first controls make the caches the system keeps
    Pump();
    const auto before = testing::CountGuiObjects();
    for (int i = 0; i < 50; ++i) cycle();
    Pump();
    EXPECT_EQ(testing::CountGuiObjects(), before);
}

}  // namespace
}  // namespace platform::ui
