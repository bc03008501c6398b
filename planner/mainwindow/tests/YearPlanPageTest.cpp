// The year plan page on a real form: twelve calendars made once, the
// marked day across year changes (29 February), the two year boxes and
// their re-entry guard, the buttons, and the clicks that lead elsewhere.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "planner/mainwindow/YearPlanPage.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/GuiObjects.h"
#include "platform/ui/testing/GuiTest.h"

namespace planner::mainwindow {
namespace {

namespace ui = platform::ui;
using calendar::Date;
using ui::testing::GuiTest;

class YearPlanPageTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        panel = &form.Add<ui::Panel>(nullptr, "TPanel_YearPlan", {0, 54, 1012, 664});
        page = std::make_unique<YearPlanPage>(form, *panel);
        page->Today = [] { return Date{2005, 3, 15}; };
        form.Show();
        Pump();
    }
    void TearDown() override {
        page.reset();
        GuiTest::TearDown();
    }
    // The month calendar marked (its today colour shown) and its day.
    std::vector<int> MarkedMonths() const {
        std::vector<int> marked;
        for (int i = 0; i < 12; ++i)
            if (!page->MonthCalendar(i).TodayHidden) marked.push_back(i + 1);
        return marked;
    }

    ui::Form form{"TTForm_YearPlanDemo", {1012, 718}};
    ui::Panel* panel = nullptr;
    std::unique_ptr<YearPlanPage> page;
};

TEST_F(YearPlanPageTest, TwelveMonthsInRowsOfFourWithTheirLabels) {
    page->ShowYearView(2005, 3, 15);
    for (int i = 0; i < 12; ++i) {
        const calendar::TCNCalendar& cal = page->MonthCalendar(i);
        EXPECT_EQ(cal.Bounds().left, 18 + 245 * (i % 4)) << i;
        EXPECT_EQ(cal.OutYear, 2005);
        EXPECT_EQ(cal.OutMonth, i + 1);
        const ui::Label& label = page->MonthLabel(i);
        EXPECT_EQ(label.Caption(), std::to_string(i + 1));
        EXPECT_EQ(label.Bounds().left, cal.Bounds().left - 15);
        EXPECT_EQ(label.Color(), i == 2 ? ui::TColor(10354589) : ui::TColor(16113103)) << i;
        // No calendar's weeks lie under the calendar of the row below.
        if (i + 4 < 12) {
            const calendar::TCNCalendar& below = page->MonthCalendar(i + 4);
            EXPECT_LE(cal.Bounds().Bottom(), below.Bounds().top + below.GridTop) << i;
        }
    }
    EXPECT_EQ(MarkedMonths(), std::vector<int>{3});
    EXPECT_EQ(page->MonthCalendar(2).OutDay, 15);
    EXPECT_EQ(page->YearEdit().Value(), 2005);
    EXPECT_EQ(page->CYearEdit().Value(), 94);
    EXPECT_EQ(Get<ui::Label>(form, "TLabel_Year").Caption(), "(94) 2005 年");
    EXPECT_NE(Get<ui::Label>(form, "TLabel_CYear").Caption().find("乙酉"), std::string::npos);
}

TEST_F(YearPlanPageTest, TheTwentyNinthOfFebruaryBecomesTheTwentyEighthAndStays) {
    page->ShowYearView(2004, 2, 29);
    EXPECT_EQ(MarkedMonths(), std::vector<int>{2});
    EXPECT_EQ(page->MonthCalendar(1).OutDay, 29);
    page->YearEdit().SetValue(2005);
    EXPECT_EQ(page->YearPageDay, 28);
    EXPECT_EQ(page->MonthCalendar(1).OutYear, 2005);
    EXPECT_EQ(page->MonthCalendar(1).OutDay, 28);
    EXPECT_EQ(MarkedMonths(), std::vector<int>{2});
    page->YearEdit().SetValue(2004);
    EXPECT_EQ(page->MonthCalendar(1).OutYear, 2004);
    EXPECT_EQ(page->MonthCalendar(1).OutDay, 28);
    EXPECT_EQ(page->YearPageYear, 2004);  // the year loaded is not changed by the boxes
}

TEST_F(YearPlanPageTest, TheRocYearMovesTheCalendarsOnceAndMakesNoWindow) {
    page->ShowYearView(2004, 6, 1);
    Pump();
    const ui::testing::GuiObjectCounts before = ui::testing::CountGuiObjects();
    const int changes = page->YearChangeCount;
    std::vector<int> shows;
    for (int i = 0; i < 12; ++i) shows.push_back(page->MonthCalendar(i).ShowCount);
    page->CYearEdit().SetValue(94);
    EXPECT_EQ(page->YearEdit().Value(), 2005);
    EXPECT_EQ(page->YearChangeCount, changes + 1);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(page->MonthCalendar(i).OutYear, 2005) << i;
    // Once again the other way: each calendar is laid out as often as for
    // the ROC box's change, so that change moved them exactly once.
    std::vector<int> afterRoc;
    for (int i = 0; i < 12; ++i) afterRoc.push_back(page->MonthCalendar(i).ShowCount);
    page->ChangeYearPageYear(2006);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(afterRoc[size_t(i)] - shows[size_t(i)],
                  page->MonthCalendar(i).ShowCount - afterRoc[size_t(i)])
            << i;
    }
    Pump();
    EXPECT_EQ(ui::testing::CountGuiObjects().user, before.user);
}

TEST_F(YearPlanPageTest, ButtonsStepTheYearAndGoBackToThisYear) {
    page->ShowYearView(2005, 3, 15);
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_NextYearY"));
    EXPECT_EQ(page->YearEdit().Value(), 2006);
    EXPECT_EQ(page->CYearEdit().Value(), 95);
    EXPECT_EQ(page->MonthCalendar(0).OutYear, 2006);
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_PreYearY"));
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_PreYearY"));
    EXPECT_EQ(page->MonthCalendar(11).OutYear, 2004);
    page->YearEdit().SetValue(2050);
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_NextYearY"));
    EXPECT_EQ(page->YearEdit().Value(), 2050);  // the box's upper end
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_ShowTodayNoteListY"));
    EXPECT_EQ(page->YearEdit().Value(), 2005);
    EXPECT_EQ(page->MonthCalendar(5).OutYear, 2005);
}

TEST_F(YearPlanPageTest, ADayLeadsToTheDayViewAndAMonthLabelToTheMonthView) {
    page->ShowYearView(2005, 3, 15);
    std::vector<Date> days, months;
    page->OnShowDay = [&](int y, int m, int d) { days.push_back({y, m, d}); };
    page->OnShowMonth = [&](int y, int m, int d) { months.push_back({y, m, d}); };
    calendar::TCNCalendar& july = page->MonthCalendar(6);
    // 2005-07-01 is a Friday: cell 4 of the grid; the 20th is cell 23.
    ClickAt(form, CentreInHost(*july.Cells[calendar::kColumns + 23]));
    EXPECT_EQ(days, (std::vector<Date>{{2005, 7, 20}}));
    page->YearEdit().SetValue(2007);
    Click(page->MonthLabel(10));
    EXPECT_EQ(months, (std::vector<Date>{{2007, 11, 15}}));
}

TEST_F(YearPlanPageTest, TheTitleTimerIsLetGoWithThePage) {
    page->ShowYearView(2005, 3, 15);
    ui::Timer& timer = Get<ui::Timer>(form, "TTimer_ShowYearTitle");
    ASSERT_TRUE(timer.Enabled());
    // The form keeps its timer; a tick after the page is gone reached
    // freed memory before.
    page.reset();
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(timer.OnTimer);
    PumpFor(std::chrono::milliseconds(1200));
}

}  // namespace
}  // namespace planner::mainwindow
