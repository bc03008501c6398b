// The list view on a real form: columns, rows and their texts, check marks,
// a click on a row for real, cells coloured and drawn by the owner, and no
// handles left.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/testing/GuiTest.h"

namespace platform::ui {
namespace {

using testing::GuiTest;

class ListViewTest : public GuiTest {
protected:
    // The first column is only one pixel wide, so the row's key is hardly visible; the time and
    // text columns follow at widths 50 and 120.
    ListViewTest() {
        list.AddColumn("鍵", 1);
        list.AddColumn("時間", 50);
        list.AddColumn("內容", 120);
        list.OnItemClick = [this](int item) { clicks.push_back(item); };
        form.SetPosition({300, 100});
        form.ShowNoActivate();
        Pump();
    }

    Form form{"TTForm_List", {240, 160}, {.stayOnTop = true}};
    // The fixture's list fills most of the 240 by 160 form, which is shown without activation so
    // the tests can click and read pixels.
    ListView& list = form.Add<ListView>(nullptr, "TRzListView_Test", Rect{4, 4, 230, 150}, true);
    std::vector<int> clicks;
};

TEST_F(ListViewTest, RowsKeepTheirTextsInColumnsAndClear) {
    EXPECT_EQ(list.ColumnCount(), 3);
    EXPECT_EQ(list.ColumnWidth(1), 50);
    // A column's start is the sum of the widths before it: 1 + 50 = 51.
    EXPECT_EQ(list.ColumnStart(2), 51);
    // AddItem returns the index of the new row, counting from zero.
    EXPECT_EQ(list.AddItem("2024_3_15_1", {"09:00", "會議"}), 0);
    const std::string longText(1000, 'x');
    EXPECT_EQ(list.AddItem("2024_3_15_2", {"10:30", longText}), 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Text(0, 0), "2024_3_15_1");
    EXPECT_EQ(list.Text(0, 2), "會議");
    EXPECT_EQ(list.Text(1, 1), "10:30");
    EXPECT_EQ(list.Text(1, 2), longText);  // longer than the first buffer
    // A row or column past the end reads as an empty string.
    EXPECT_EQ(list.Text(2, 0), "");
    EXPECT_EQ(list.Text(0, 3), "");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ListViewTest, AClickOnARowReportsThatRowAndChecksNothingByItself) {
    for (int i = 0; i < 3; ++i) list.AddItem(std::to_string(i), {"09:0" + std::to_string(i), "x"});
    Pump();
    // The clicks go through the real list view, so the row indices reported come from its own hit
    // testing.
    ClickListItem(list, 2);
    ClickListItem(list, 0);
    EXPECT_EQ(clicks, (std::vector<int>{2, 0}));
    // Clicking a row neither sets nor clears its check mark; only SetChecked does.
    EXPECT_FALSE(list.Checked(0));
    list.SetChecked(1, true);
    EXPECT_TRUE(list.Checked(1));
    EXPECT_FALSE(list.Checked(2));
    list.SetChecked(1, false);
    EXPECT_FALSE(list.Checked(1));
    // The click selected its row; nothing stays selected after ClearSelection.
    const auto selected = [&] {
        return static_cast<int>(
            SendMessageW(list.Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    };
    // The row clicked last, row 0, is the one that stays selected.
    EXPECT_EQ(selected(), 0);
    list.ClearSelection();
    EXPECT_EQ(selected(), -1);
}

TEST_F(ListViewTest, TheOwnerColoursCellsAndDrawsThemItself) {
    constexpr TColor kRowColour = 16706010;
    constexpr TColor kDrawnColour = RGBColor(0, 160, 0);
    std::vector<int> drawnColumns;
    // Only row 0 is handled: every cell of it gets the owner's background, and the text cell is
    // filled by the owner, who marks it drawn so that the list adds nothing on top.
    list.OnDrawCell = [&](ListCellDraw& cell) {
        if (cell.item != 0) return;
        drawnColumns.push_back(cell.column);
        cell.background = kRowColour;
        if (cell.column == 2) {
            cell.canvas.FillRect(cell.bounds, kDrawnColour);
            cell.drawn = true;
        }
    };
    list.AddItem("0", {"09:00", "會議"});
    list.AddItem("1", {"09:01", "會議"});
    // The whole list is invalidated and repainted at once, so the draw callback has run before the
    // pixels are read.
    InvalidateRect(list.Handle(), nullptr, TRUE);
    UpdateWindow(list.Handle());
    Pump();
    EXPECT_NE(std::find(drawnColumns.begin(), drawnColumns.end(), 2), drawnColumns.end());

    const Rect row = list.ItemRect(0);
    const auto onScreen = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(list.Handle(), &p);
        return ScreenPixel({p.x, p.y});
    };
    const int timeStart = list.ColumnStart(1);
    const int textStart = list.ColumnStart(2);
    // Pixels are read through the list's client coordinates converted to the screen, so they
    // reflect what was actually displayed.
    EXPECT_EQ(onScreen(textStart + 100, row.top + row.height / 2), kDrawnColour);
    // The time cell keeps its text on the owner's background.
    EXPECT_EQ(onScreen(timeStart + 45, row.top + 1), kRowColour);
    const Rect second = list.ItemRect(1);
    // Row 1 was not touched by the owner, so its text cell is not green.
    EXPECT_NE(onScreen(textStart + 100, second.top + second.height / 2), kDrawnColour);
}

TEST_F(ListViewTest, NothingIsLeftWhenListsComeAndGo) {
    // The lambda builds, fills, shows and destroys a whole form, so anything it created and did
    // not free would show up afterwards.
    ExpectNothingLeftAfter([] {
        Form f{"TTForm_ListCycle", {200, 100}};
        auto& l = f.Add<ListView>(nullptr, "TRzListView_Cycle", Rect{0, 0, 200, 100}, true);
        l.AddColumn("a", 50);
        l.AddItem("x", {});
        l.SetChecked(0, true);
        f.ShowNoActivate();
        Pump();
    });
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

// A list of owner data: it holds only a count, asks for the texts of the
// rows it draws (and for what Text reads), picks several rows, and reports
// double and right clicks on a row.
class OwnerDataListViewTest : public testing::GuiTest {};

// This list holds no texts of its own: OnItemText is asked for each cell, by row and column, and
// the call records which rows were requested.
TEST_F(OwnerDataListViewTest, AsksForTheRowsItDrawsAndPicksSeveral) {
    Form form{"TTForm_OwnerList", {240, 160}, {.stayOnTop = true}};
    ListView& list = form.Add<ListView>(
        nullptr, "TRzListView_Owner", Rect{4, 4, 230, 150},
        ListViewOptions{.ownerData = true, .multiSelect = true, .noHeader = true});
    list.AddColumn("鍵", 60);
    list.AddColumn("內容", 120);
    list.SetRowHeight(24);
    std::vector<int> asked;
    list.OnItemText = [&](int item, int column) {
        asked.push_back(item);
        return "第 " + std::to_string(item) + (column == 0 ? " 列" : " 欄");
    };
    std::vector<int> doubleClicks, rightClicks;
    list.OnItemDoubleClick = [&](int item) { doubleClicks.push_back(item); };
    list.OnItemRightClick = [&](int item) { rightClicks.push_back(item); };
    form.SetPosition({300, 100});
    form.ShowNoActivate();
    // The count is set after the form is shown, and 100,000 rows then cost only the rows that are
    // drawn.
    list.SetItemCount(100'000);
    Pump();
    EXPECT_EQ(list.Count(), 100'000);
    ASSERT_FALSE(asked.empty());
    // Only the rows in view are asked for.
    EXPECT_LT(*std::max_element(asked.begin(), asked.end()), 12);
    // Reading a far row goes through OnItemText too; column 1 gets the second suffix.
    EXPECT_EQ(list.Text(99'999, 1), "第 99999 欄");
    // As high as asked (the system may add its pixel for the focus frame).
    const int pitch = list.ItemRect(1).top - list.ItemRect(0).top;
    EXPECT_GE(pitch, 24);
    EXPECT_LE(pitch, 25);

    list.SetSelected(2, true);
    list.SetSelected(5, true);
    // The selected rows come back as indices in ascending order, with a matching count.
    EXPECT_EQ(list.SelectedItems(), (std::vector<int>{2, 5}));
    EXPECT_EQ(list.SelectedCount(), 2);
    EXPECT_TRUE(list.Selected(5));
    list.ClearSelection();
    EXPECT_EQ(list.SelectedCount(), 0);

    const Rect row = list.ItemRect(3);
    const LPARAM at = MAKELPARAM(row.left + 30, row.top + row.height / 2);
    SendMessageW(list.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(list.Handle(), WM_LBUTTONUP, 0, at);
    // The list view waits in a loop of its own for the release after a right press, so the release
    // is posted first and is already queued when that wait starts.
    PostMessageW(list.Handle(), WM_RBUTTONUP, 0, at);
    SendMessageW(list.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, at);
    Pump();
    EXPECT_EQ(doubleClicks, std::vector<int>{3});
    EXPECT_EQ(rightClicks, std::vector<int>{3});
    // The double click selected row 3 alone, after the earlier selection had been cleared.
    EXPECT_EQ(list.SelectedItems(), std::vector<int>{3});
    // Setting the count to zero empties the list without any texts being removed.
    list.SetItemCount(0);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(OwnerDataListViewTest, NothingIsLeftWhenTheyComeAndGo) {
    // The row height is changed twice while the list holds owner data, and the whole form must
    // still leave nothing behind.
    ExpectNothingLeftAfter([] {
        Form f{"TTForm_OwnerCycle", {200, 100}};
        auto& l = f.Add<ListView>(nullptr, "TRzListView_OwnerCycle", Rect{0, 0, 200, 100},
                                  ListViewOptions{.ownerData = true, .multiSelect = true});
        l.AddColumn("a", 50);
        l.SetRowHeight(16);
        l.SetRowHeight(20);  // the first row images go
        l.OnItemText = [](int, int) { return std::string("x"); };
        l.SetItemCount(50);
        f.ShowNoActivate();
        Pump();
    });
}

}  // namespace
}  // namespace platform::ui
