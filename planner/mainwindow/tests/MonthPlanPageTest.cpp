// The month plan page on a real form over a scratch note database: where a
// month's days fall in the 37 cells, the day labels' colours, rows with
// their marks read from the painted pixels, picking and opening notes, the
// selection frame and a new note on an empty day, the navigation, the cell
// operations after a save or a delete, and a month of thousands of notes.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "planner/mainwindow/MonthPlanPage.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/Statements.h"
#include "planner/text/DayPlanText.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/testing/GuiObjects.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/WideText.h"

namespace planner::mainwindow {
namespace {

namespace ui = platform::ui;
using calendar::Date;
using notestore::NoteRecord;
using ui::testing::GuiTest;

constexpr Date kToday{2005, 3, 15};

class MonthPlanPageTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        std::filesystem::copy_file(ORV_NOTE_TEMPLATE_FILE,
                                   platform::win::Widen(folder.File(notestore::kDatabaseFileName)));
        notestore::OpenDatabase(db, folder.File(notestore::kDatabaseFileName));
        panel = &form.Add<ui::Panel>(nullptr, "TPanel_MonthPlan", {0, 54, 1012, 664});
        page = std::make_unique<MonthPlanPage>(form, *panel, db);
        page->Calendar().Today = [] { return kToday; };
        page->OnOpenNote = [this](const std::string& key) { opened.push_back(key); };
        page->OnNewNote = [this](int y, int m, int d) { newNotes.push_back(Date{y, m, d}); };
        form.Show();
        Pump();
    }
    void TearDown() override {
        page.reset();
        GuiTest::TearDown();
    }

    NoteRecord& Add(NoteRecord& note) {
        notestore::InsertNewNote(db, note);
        return note;
    }
    static NoteRecord Note(int day, std::string begin, std::string text = "記事") {
        NoteRecord note;
        note.Build_year = 2005;
        note.Build_month = 3;
        note.Build_day = day;
        note.BeginTime = std::move(begin);
        note.EndTime = "18:00";
        note.Content = std::move(text);
        note.Form_Color = "11337727";
        return note;
    }
    void ShowMarch() { page->ShowMonthView(2005, 3, 15); }
    MonthCellList& CellOf(int day) {
        MonthCellList* cell = page->CellOfDay(day);
        if (!cell) throw std::runtime_error("no cell for day " + std::to_string(day));
        return *cell;
    }
    // A point of row `row` of a cell in the grid window, `x` pixels into the list.
    static ui::Point RowPoint(const MonthCellList& cell, int row, int x = 60) {
        return {cell.Bounds().left + x, cell.Bounds().top + row * kMonthRowHeight + 6};
    }
    ui::TColor Pixel(ui::Point point) { return PaintedPixel(page->Grid(), point); }

    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    ui::Form form{"TTForm_MonthPlanDemo", {1012, 718}};
    ui::Panel* panel = nullptr;
    std::unique_ptr<MonthPlanPage> page;
    std::vector<std::string> opened;
    std::vector<Date> newNotes;
};

TEST_F(MonthPlanPageTest, DaysFillTheCellsFromTheirFirstWeekday) {
    struct Case {
        int year, month;
        int first, last;  // the cells holding day 1 and the last day
    } const cases[] = {
        {2005, 8, 0, 30},  // starts on a Monday: cells 0 to N - 1
        {2010, 2, 0, 27},  // 28 days from a Monday
        {2005, 5, 6, 36},  // 31 days from a Sunday: the grid's last cell
        {2005, 3, 1, 31},  // from a Tuesday
    };
    for (const Case& c : cases) {
        page->ShowMonthView(c.year, c.month, 1);
        for (int i = 0; i < kMonthCells; ++i) {
            const bool holds = i >= c.first && i <= c.last;
            const int day = holds ? i - c.first + 1 : 0;
            EXPECT_EQ(page->Cell(i).Visible(), holds) << c.year << "/" << c.month << " cell " << i;
            EXPECT_EQ(page->DayLabel(i).Visible(), holds) << i;
            EXPECT_EQ(page->Cell(i).Day, day) << i;
            EXPECT_EQ(page->DayLabel(i).Tag, day) << i;
            if (holds) {
                EXPECT_EQ(page->DayLabel(i).Caption().rfind(std::to_string(day) + "  (", 0), 0u)
                    << page->DayLabel(i).Caption();
            }
        }
    }
    // The labels carry the lunar day: 2005-05-08 is the first of the fourth lunar month.
    page->ShowMonthView(2005, 5, 1);
    EXPECT_EQ(CellOf(8).CellIndex(), 13);
    EXPECT_EQ(page->DayLabel(13).Caption(), "8  (初一)");
    EXPECT_EQ(Get<ui::Label>(form, "TLabel_Month").Caption(), "(94)  2005 年");
    EXPECT_EQ(Get<ui::Label>(form, "TLabel_CMonth").Caption(), "五 月");
}

TEST_F(MonthPlanPageTest, TodaysLabelIsRedAndTheOthersBlue) {
    ShowMarch();
    for (int day = 1; day <= 31; ++day) {
        EXPECT_EQ(page->DayLabel(CellOf(day).CellIndex()).GetFont().color,
                  day == 15 ? ui::clRed : ui::TColor(8404992))
            << day;
    }
    page->ShowMonthView(2005, 4, 15);  // another month: no red label
    for (int day = 1; day <= 30; ++day) {
        EXPECT_EQ(page->DayLabel(CellOf(day).CellIndex()).GetFont().color, ui::TColor(8404992));
    }
}

TEST_F(MonthPlanPageTest, AnEmptyDayIsFramedByAClickAndGetsTheNewNote) {
    NoteRecord other = Note(14, "09:00");
    Add(other);
    ShowMarch();
    MonthCellList& empty = CellOf(16);
    ASSERT_EQ(empty.Count(), 0);
    ClickAt(page->Grid(), RowPoint(empty, 2));
    const ui::Shape& frame = page->SelectionFrame();
    EXPECT_TRUE(frame.Visible());
    EXPECT_EQ(page->SelectedCell(), empty.CellIndex());
    EXPECT_EQ(frame.Bounds().left, empty.Bounds().left - 1);
    EXPECT_EQ(frame.Bounds().top, empty.Bounds().top - 16);
    EXPECT_EQ(page->Calendar().OutDay, 16);
    // The frame is drawn lime over the cell's edge.
    EXPECT_EQ(Pixel({frame.Bounds().left + 40, frame.Bounds().top}), ui::clLime);
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_AddNoteM"));
    EXPECT_EQ(newNotes, (std::vector<Date>{{2005, 3, 16}}));
    // The loaded day is framed from the start.
    ShowMarch();
    EXPECT_EQ(page->SelectedCell(), CellOf(15).CellIndex());
}

TEST_F(MonthPlanPageTest, RowsShowTheirMarksAndColoursInTheirPixels) {
    NoteRecord finished = Note(15, "08:00", "完成的事");
    NoteRecord marked = Note(15, "09:00", "鬧鈴和照片");
    marked.Alarm_Flag = 1;
    marked.AlarmRun_Flag = 1;
    marked.Photo_Flag = 1;
    marked.Photo_Name = "a.jpg";
    marked.Form_Color = "16777088";  // a light blue text column
    NoteRecord sticky = Note(15, "10:00", "便利貼");
    sticky.Note_Flag = 1;
    for (NoteRecord* n : {&finished, &marked, &sticky}) Add(*n);
    db.RunCommand(notestore::sql::MarkFinished(finished.Key()));
    ShowMarch();
    MonthCellList& cell = CellOf(15);
    ASSERT_EQ(cell.Count(), 3);
    EXPECT_EQ(cell.Row(0).NoteKey, notestore::MakeNoteKey(finished.Key()));

    const ui::Point origin{cell.Bounds().left, cell.Bounds().top};
    auto at = [&](int x, int y) { return Pixel({origin.x + x, origin.y + y}); };
    const int bar = kMonthRowHeight - 1;  // the bars' lower line in a row
    // Finished: a grey time column, no bars.
    EXPECT_EQ(at(33, 3), kFinishedTimeColor);
    for (int x : {5, 18, 30}) EXPECT_EQ(at(x, bar), kFinishedTimeColor) << x;
    // Alarm and photo: white time column, the middle and the right bar.
    EXPECT_EQ(at(33, 16 + 3), ui::clWhite);
    EXPECT_EQ(at(5, 16 + bar), ui::clWhite);
    EXPECT_EQ(at(18, 16 + bar), kAlarmBarColor);
    EXPECT_EQ(at(30, 16 + bar), kPhotoBarColor);
    EXPECT_EQ(at(cell.Bounds().width - 6, 16 + 3), ui::TColor(16777088));
    // Sticky: the left bar alone.
    EXPECT_EQ(at(5, 32 + bar), kStickyBarColor);
    EXPECT_EQ(at(18, 32 + bar), ui::clWhite);
    EXPECT_EQ(at(cell.Bounds().width - 6, 32 + 3), ui::TColor(11337727));

    // Picked, the row is drawn in the pick colour without its bars.
    ClickAt(page->Grid(), RowPoint(cell, 1));
    EXPECT_EQ(cell.Selected(), 1);
    EXPECT_EQ(at(18, 16 + bar), kPickedRowColor);
    EXPECT_EQ(at(cell.Bounds().width - 6, 16 + 3), kPickedRowColor);
}

TEST_F(MonthPlanPageTest, OneNoteIsPickedOnThePageAndADoubleClickOpensIt) {
    NoteRecord a = Note(10, "09:00"), b = Note(11, "09:00"), c = Note(11, "10:00");
    for (NoteRecord* n : {&a, &b, &c}) Add(*n);
    ShowMarch();
    MonthCellList& ten = CellOf(10);
    MonthCellList& eleven = CellOf(11);
    ClickAt(page->Grid(), RowPoint(ten, 0));
    EXPECT_EQ(page->LastClickedList(), &ten);
    ASSERT_NE(page->PickedNote(), nullptr);
    EXPECT_EQ(page->PickedNote()->NoteKey, notestore::MakeNoteKey(a.Key()));

    ClickAt(page->Grid(), RowPoint(eleven, 1));
    EXPECT_TRUE(ten.Picked().empty());
    EXPECT_EQ(ten.Selected(), -1);
    EXPECT_EQ(eleven.Picked(), std::vector<int>{1});
    EXPECT_EQ(page->PickedNote()->NoteKey, notestore::MakeNoteKey(c.Key()));
    EXPECT_EQ(page->SelectedCell(), eleven.CellIndex());

    // Below the rows: nothing picked in that cell, the cell still framed.
    ClickAt(page->Grid(), RowPoint(eleven, 3));
    EXPECT_TRUE(eleven.Picked().empty());
    EXPECT_EQ(page->PickedNote(), nullptr);
    EXPECT_EQ(page->SelectedCell(), eleven.CellIndex());

    DoubleClickAt(page->Grid(), RowPoint(eleven, 0));
    EXPECT_EQ(opened, std::vector<std::string>{notestore::MakeNoteKey(b.Key())});
    DoubleClickAt(page->Grid(), RowPoint(eleven, 3));  // no row there
    EXPECT_EQ(opened.size(), 1u);

    page->ClearCellHighlight(eleven.CellIndex(), eleven);
    EXPECT_EQ(eleven.Selected(), -1);
    EXPECT_EQ(page->LastClickedList(), nullptr);
}

TEST_F(MonthPlanPageTest, ADayLabelLeadsToThatDay) {
    ShowMarch();
    std::vector<Date> shown;
    page->OnShowDay = [&](int y, int m, int d) { shown.push_back({y, m, d}); };
    ui::Label& twentieth = page->DayLabel(CellOf(20).CellIndex());
    ClickAt(page->Grid(), CentreInHost(twentieth));
    EXPECT_EQ(shown, (std::vector<Date>{{2005, 3, 20}}));
    // The pointer over a label lights it; leaving it, it goes back.
    MoveTo(page->Grid(), CentreInHost(twentieth));
    EXPECT_EQ(twentieth.Color(), ui::TColor(10354589));
    MoveTo(page->Grid(), RowPoint(CellOf(20), 2));
    EXPECT_EQ(twentieth.Color(), ui::TColor(16113103));
}

TEST_F(MonthPlanPageTest, NavigationMovesByMonthAndBackToToday) {
    ShowMarch();
    const int loads = page->LoadCount;
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_PreMonthM"));
    EXPECT_TRUE(page->ShowsMonth(2005, 2));
    EXPECT_EQ(page->Calendar().OutDay, 15);
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_NextMonthM"));
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_NextMonthM"));
    EXPECT_TRUE(page->ShowsMonth(2005, 4));
    EXPECT_EQ(page->LoadCount, loads + 3);  // one load a step
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_ShowTodayNoteListM"));
    EXPECT_TRUE(page->ShowsMonth(2005, 3));
    EXPECT_EQ(page->LoadCount, loads + 4);
    // Already on today's month: nothing is read again.
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_ShowTodayNoteListM"));
    EXPECT_EQ(page->LoadCount, loads + 4);
    // The calendar's own month drop-down loads its month once.
    page->Calendar().MonthBox->Pick(6);
    EXPECT_TRUE(page->ShowsMonth(2005, 7));
    EXPECT_EQ(page->LoadCount, loads + 5);
}

TEST_F(MonthPlanPageTest, CellsFollowSavesAndDeletes) {
    NoteRecord first = Note(15, "09:00", "第一");
    Add(first);
    ShowMarch();
    MonthCellList& cell = CellOf(15);
    ASSERT_EQ(cell.Count(), 1);

    NoteRecord added = Note(15, "10:00", "第二");
    Add(added);
    page->AppendMonthItem(2005, 3, added.Build_ID, 15);
    ASSERT_EQ(cell.Count(), 2);
    EXPECT_EQ(cell.Row(1).Text, "第二");
    page->AppendMonthItem(2005, 3, added.Build_ID, 15);  // listed already: refreshed only
    EXPECT_EQ(cell.Count(), 2);
    page->AppendMonthItem(2005, 4, added.Build_ID, 15);  // another month: not shown
    EXPECT_EQ(cell.Count(), 2);

    added.Content = "改過的";
    notestore::SaveStoredNote(db, added);
    db.RunCommand(notestore::sql::MarkFinished(added.Key()));
    page->RefreshMonthItem(2005, 3, added.Build_ID, 15);
    EXPECT_EQ(cell.Row(1).Text, "改過的");
    EXPECT_TRUE(cell.Row(1).Finished);

    ClickAt(page->Grid(), RowPoint(cell, 0));
    db.RunCommand(notestore::sql::MoveToBin(first.Key()));
    page->ReloadMonthCell(2005, 3, 15);
    ASSERT_EQ(cell.Count(), 1);
    EXPECT_EQ(cell.Row(0).Text, "改過的");
    EXPECT_EQ(page->LastClickedList(), nullptr);  // its pick went with the rows
    EXPECT_EQ(page->SelectedCell(), cell.CellIndex());
}

TEST_F(MonthPlanPageTest, AMonthOfThousandsOfNotesStaysWithinItsWindows) {
    ShowMarch();
    Pump();
    const ui::testing::GuiObjectCounts empty = ui::testing::CountGuiObjects();
    {
        // 2,048 notes on the 15th and 952 over the other days.
        platform::db::Database::Transaction transaction(db);
        int id = 0;
        // On the 15th, begin then end time grow with i: the rows keep i's order.
        auto insert = [&](int day, int i) {
            NoteRecord note = Note(day, FormatTime(i / 86, 0), "第 " + std::to_string(i));
            note.EndTime = FormatTime(i % 86 / 60, i % 86 % 60);
            note.Build_ID = ++id;
            note.Alarm_Flag = i % 3 == 0;
            db.RunCommand(notestore::sql::InsertNote(note));
        };
        for (int i = 0; i < 2048; ++i) insert(15, i);
        for (int i = 0; i < 952; ++i) insert(1 + i % 30 + (i % 30 >= 14 ? 1 : 0), i);
        transaction.Commit();
    }
    ShowMarch();
    int total = 0;
    for (int i = 0; i < kMonthCells; ++i) total += page->Cell(i).Count();
    EXPECT_EQ(total, 3000);
    MonthCellList& busy = CellOf(15);
    ASSERT_EQ(busy.Count(), 2048);
    EXPECT_EQ(busy.Row(2047).Text, "第 2047");
    const ui::testing::GuiObjectCounts loaded = ui::testing::CountGuiObjects();
    EXPECT_EQ(loaded.user, empty.user);  // rows cost no window
    EXPECT_LT(loaded.user, 500u);

    // The wheel over the cell scrolls its rows; the last row can be reached.
    ClickAt(page->Grid(), RowPoint(busy, 0));
    const ui::Point screen = page->Grid().ScreenOrigin();
    const ui::Point over{screen.x + busy.Bounds().left + 40, screen.y + busy.Bounds().top + 30};
    SendMessageW(page->Grid().Handle(), WM_MOUSEWHEEL,
                 MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(-WHEEL_DELTA))),
                 MAKELPARAM(over.x, over.y));
    EXPECT_EQ(busy.TopRow(), 3);
    busy.ShowRow(2047);
    EXPECT_EQ(busy.TopRow(), 2048 - busy.VisibleRows());
    ClickAt(page->Grid(), RowPoint(busy, busy.VisibleRows() - 1));
    EXPECT_EQ(page->PickedNote()->Text, "第 2047");
}

}  // namespace
}  // namespace planner::mainwindow
