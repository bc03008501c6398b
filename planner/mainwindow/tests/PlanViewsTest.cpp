// The three views of the plan tab together on a real form: the chooser
// enters each view on the date the last one showed, a day label and a day
// of the year lead to the day view (read again only when it shows another
// day), a month label to the month view, and a saved note reaches its
// month cell.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/PageTabs.h"
#include "planner/mainwindow/PlanViews.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteRecord.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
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

// The same page rectangle is handed to the day panel and to PlanViews, so every view occupies one
// place on the 1012 by 718 form.
constexpr ui::Rect kPageArea{0, 54, 1012, 664};

class PlanViewsTest : public GuiTest {
protected:
    // The order matters. The database is opened before the pages. DayPlanPage is built before
    // PlanViews, which takes it by reference. OnChanged is wired only once views exists, because
    // the handler calls it. Finally the form is shown on 2005/3/15.
    void SetUp() override {
        GuiTest::SetUp();
        std::filesystem::copy_file(ORV_NOTE_TEMPLATE_FILE,
                                   platform::win::Widen(folder.File(notestore::kDatabaseFileName)));
        notestore::OpenDatabase(db, folder.File(notestore::kDatabaseFileName));
        tabs = std::make_unique<PageTabs>(form);
        dayPanel = &form.Add<ui::Panel>(nullptr, "TPanel_DayPlan", kPageArea);
        day = std::make_unique<DayPlanPage>(form, *dayPanel, db, folder.Path());
        day->Calendar().Today = [] { return Date{2005, 3, 15}; };
        // dayLoads counts each time the day page reads its list. The tests compare it to tell a
        // reread from a plain switch of views.
        day->OnDayListed = [this] { ++dayLoads; };
        views = std::make_unique<PlanViews>(form, kPageArea, db, folder.Path(), *day, *tabs);
        // The day panel is visible only for the Plan page in the Day view. PlanViews then shows or
        // hides its own month and year panels.
        tabs->OnChanged = [this](MainPage page, PlanView view, PlanView previous) {
            dayPanel->SetVisible(page == MainPage::Plan && view == PlanView::Day);
            views->ShowView(page, view, previous);
        };
        form.Show();
        ShowDay({2005, 3, 15});
    }
    // views is released before day because PlanViews holds a reference to the day page.
    void TearDown() override {
        views.reset();
        day.reset();
        GuiTest::TearDown();
    }
    void ShowDay(const Date& date) { day->MoveToDay(date.Year, date.Month, date.Day); }
    // The shown date is read from the day calendar's OutYear, OutMonth and OutDay.
    Date DayShown() const {
        const auto& cal = day->Calendar();
        return {cal.OutYear, cal.OutMonth, cal.OutDay};
    }
    // Every note ends at 18:00. lastAdded keeps the record as it was passed to InsertNewNote, and
    // its Build_ID is what the NoteSaved calls are given.
    void Add(int year, int month, int dayOfMonth, const std::string& begin) {
        NoteRecord note;
        note.Build_year = year;
        note.Build_month = month;
        note.Build_day = dayOfMonth;
        note.BeginTime = begin;
        note.EndTime = "18:00";
        note.Content = "記事 " + begin;
        notestore::InsertNewNote(db, note);
        lastAdded = note;
    }
    bool Showing(const ui::Panel& panel) const { return panel.Visible(); }

    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    ui::Form form{"TTForm_PlanViewsDemo", {1012, 718}};
    std::unique_ptr<PageTabs> tabs;
    ui::Panel* dayPanel = nullptr;
    std::unique_ptr<DayPlanPage> day;
    std::unique_ptr<PlanViews> views;
    int dayLoads = 0;
    NoteRecord lastAdded;
};

TEST_F(PlanViewsTest, TheChooserEntersEachViewOnTheDateTheLastOneShowed) {
    tabs->SwapToView(PlanView::Month);
    EXPECT_TRUE(Showing(views->MonthPanel()));
    EXPECT_FALSE(Showing(*dayPanel));
    EXPECT_TRUE(views->Month().ShowsMonth(2005, 3));
    // The month view opens with the 15th selected, the day the day view showed.
    EXPECT_EQ(views->Month().SelectedCell(), views->Month().CellOfDay(15)->CellIndex());

    // A day picked in the month view is the day the day view opens on.
    views->Month().SelectMonthCell(*views->Month().CellOfDay(9));
    tabs->SwapToView(PlanView::Day);
    EXPECT_TRUE(Showing(*dayPanel));
    EXPECT_FALSE(Showing(views->MonthPanel()));
    EXPECT_EQ(DayShown(), (Date{2005, 3, 9}));
    EXPECT_TRUE(day->ShowsDate(2005, 3, 9));

    tabs->SwapToView(PlanView::Year);
    EXPECT_TRUE(Showing(views->YearPanel()));
    // The year view carries over the month and day last shown, March 9th.
    EXPECT_EQ(views->Year().YearPageMonth, 3);
    EXPECT_EQ(views->Year().YearPageDay, 9);
    // Only the year changes, so the month view opens on March 2007 with day 9 kept.
    views->Year().YearEdit().SetValue(2007);
    tabs->SwapToView(PlanView::Month);
    EXPECT_TRUE(views->Month().ShowsMonth(2007, 3));
    EXPECT_EQ(views->Month().Calendar().OutDay, 9);
}

TEST_F(PlanViewsTest, FromTheTwentyNinthOfFebruaryTheYearViewKeepsTheTwentyEighth) {
    ShowDay({2004, 2, 29});
    tabs->SwapToView(PlanView::Year);
    YearPlanPage& year = views->Year();
    // MonthCalendar takes a zero-based month index, so 1 is February.
    EXPECT_EQ(year.MonthCalendar(1).OutDay, 29);
    EXPECT_FALSE(year.MonthCalendar(1).TodayHidden);
    year.YearEdit().SetValue(2005);
    // 2005 has no 29 February, so the day falls to 28. Going back to 2004 leaves it at 28; the
    // drop is not undone.
    EXPECT_EQ(year.MonthCalendar(1).OutDay, 28);
    year.YearEdit().SetValue(2004);
    EXPECT_EQ(year.MonthCalendar(1).OutDay, 28);
    // Back to the day view from the year the day view shows: left as it was.
    const int loads = dayLoads;
    tabs->SwapToView(PlanView::Day);
    EXPECT_EQ(DayShown(), (Date{2004, 2, 29}));
    EXPECT_EQ(dayLoads, loads);
}

TEST_F(PlanViewsTest, DayLabelTwentyOpensTheDayViewOnTheTwentiethWithItsNotes) {
    Add(2005, 3, 20, "08:00");
    Add(2005, 3, 20, "09:00");
    tabs->SwapToView(PlanView::Month);
    MonthPlanPage& month = views->Month();
    ui::Label& label = month.DayLabel(month.CellOfDay(20)->CellIndex());
    // The click lands at the centre of the 20th's label, given in the grid's coordinates.
    ClickAt(month.Grid(), CentreInHost(label));
    EXPECT_EQ(tabs->View(), PlanView::Day);
    EXPECT_TRUE(Showing(*dayPanel));
    EXPECT_FALSE(Showing(views->MonthPanel()));
    EXPECT_TRUE(day->ShowsDate(2005, 3, 20));
    // Both notes added for the 20th are listed.
    EXPECT_EQ(day->NoteViewCount(), 2);
}

TEST_F(PlanViewsTest, ADayOfTheYearThatTheDayViewShowsSwitchesWithoutReading) {
    tabs->SwapToView(PlanView::Year);
    calendar::TCNCalendar& march = views->Year().MonthCalendar(2);
    const calendar::MonthLayout layout = calendar::MonthLayout::Of(2005, 3);
    int loads = dayLoads;
    // Cell indexes run kColumns past the month layout's index of a day. The 15th of March is the
    // day the day page shows already.
    Click(*march.Cells[calendar::kColumns + layout.IndexOf(15)]);
    EXPECT_EQ(tabs->View(), PlanView::Day);
    EXPECT_EQ(dayLoads, loads);  // the day page already showed the 15th

    tabs->SwapToView(PlanView::Year);
    calendar::TCNCalendar& may = views->Year().MonthCalendar(4);
    loads = dayLoads;
    Click(*may.Cells[calendar::kColumns + calendar::MonthLayout::Of(2005, 5).IndexOf(2)]);
    EXPECT_EQ(tabs->View(), PlanView::Day);
    EXPECT_EQ(DayShown(), (Date{2005, 5, 2}));
    // May 2 is a different day, so the list is read exactly once more.
    EXPECT_EQ(dayLoads, loads + 1);
}

TEST_F(PlanViewsTest, AMonthLabelOpensThatMonthOnTheMarkedDay) {
    tabs->SwapToView(PlanView::Year);
    // MonthLabel(7) opens August, so label indexes are zero-based too. The marked day, the 15th,
    // is kept.
    Click(views->Year().MonthLabel(7));
    EXPECT_EQ(tabs->View(), PlanView::Month);
    EXPECT_TRUE(Showing(views->MonthPanel()));
    EXPECT_FALSE(Showing(views->YearPanel()));
    EXPECT_TRUE(views->Month().ShowsMonth(2005, 8));
    EXPECT_EQ(views->Month().Calendar().OutDay, 15);
}

TEST_F(PlanViewsTest, ASavedNoteReachesItsMonthCell) {
    Add(2005, 3, 12, "10:00");
    tabs->SwapToView(PlanView::Month);
    const MonthCellList& cell = *views->Month().CellOfDay(12);
    ASSERT_EQ(cell.Count(), 1);
    Add(2005, 3, 12, "11:00");  // after the last: appended
    // The cell's only note begins at 10:00, so a note beginning at 11:00 comes after it and is
    // added as the last row.
    views->NoteSaved({2005, 3, 12, lastAdded.Build_ID, true, false, "11:00", "18:00"});
    ASSERT_EQ(cell.Count(), 2);
    EXPECT_EQ(cell.Row(1).BeginTime, "11:00");
    Add(2005, 3, 12, "07:00");  // before them: the cell is read again in order
    // 07:00 begins before the first row, so the cell is read again in begin-time order and the new
    // note becomes row 0.
    views->NoteSaved({2005, 3, 12, lastAdded.Build_ID, true, false, "07:00", "18:00"});
    ASSERT_EQ(cell.Count(), 3);
    EXPECT_EQ(cell.Row(0).BeginTime, "07:00");
    // A note of a month not shown changes nothing.
    views->NoteSaved({2005, 4, 12, 1, true, false, "07:00", "18:00"});
    EXPECT_EQ(cell.Count(), 3);
}

}  // namespace
}  // namespace planner::mainwindow
