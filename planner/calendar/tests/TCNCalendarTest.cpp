// The month calendar on a real form: the month's layout and fills, clicks
// and hover on day cells, the lunar labels, the spin boxes and drop-downs,
// stepping through months and days, and no handles left behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "planner/calendar/TCNCalendar.h"
#include "platform/ui/Form.h"
#include "platform/ui/testing/GuiTest.h"

namespace planner::calendar {
namespace {

using platform::ui::testing::GuiTest;

// A select colour unlike today's yellow, so the fills tell a selection apart from today.
constexpr ui::TColor kSelect = ui::clAqua;

class TCNCalendarTest : public GuiTest {
protected:
    // Every test starts with today fixed at 2023-01-15, each event recorded with its sender, and
    // the calendar shown once on a form that does not take focus.
    TCNCalendarTest() {
        calendar._SelectColor = kSelect;
        calendar.Today = [] { return Date{2023, 1, 15}; };
        calendar.OnDayClick = [this](ui::Control& sender) { clickedBy = &sender; };
        calendar.OnYearChange = [this](ui::Control&) { ++yearChanges; };
        calendar.OnMonthChange = [this](ui::Control& sender) { monthChangedBy = &sender; };
        calendar.OnListDayChange = [this](ui::Control& sender) { dayChangedBy = &sender; };
        form.SetPosition({300, 80});
        form.ShowNoActivate();
        calendar.Show(true, true);
        Pump();
    }

    // Cells holds the kColumns weekday titles first, so day cell index i lives at kColumns + i.
    CImage& CellOfDay(int day) {
        const int index = MonthLayout::Of(calendar.ShowYear, calendar.ShowMonth).IndexOf(day);
        return *calendar.Cells[kColumns + index];
    }
    // A pixel just inside a cell's border.
    ui::TColor FillOf(const CImage& cell) {
        // Two pixels in, past the frame whose colour shows at the cell's corner.
        const ui::Rect r = cell.BoundsInHost();
        return PaintedPixel(form, {r.left + 2, r.top + 2});
    }
    // The same pixel on the display.
    ui::TColor ScreenFillOf(const CImage& cell) {
        const ui::Rect r = cell.BoundsInHost();
        // The host-relative point is converted to screen coordinates, so this reads what was
        // actually drawn on the display.
        POINT at{r.left + 2, r.top + 2};
        ClientToScreen(form.Handle(), &at);
        return ScreenPixel({at.x, at.y});
    }
    ui::Point CentreOf(const CImage& cell) {
        const ui::Rect r = cell.BoundsInHost();
        return {r.left + r.width / 2, r.top + r.height / 2};
    }

    // The calendar gets the day page's 348x293 size, so its geometry matches GridGeometry::Of(348,
    // 293).
    ui::Form form{"TTForm_Calendar", {370, 310}, {.stayOnTop = true}};
    TCNCalendar& calendar =
        form.Add<TCNCalendar>(nullptr, "TCNCalendar_All", ui::Rect{5, 5, 348, 293});
    ui::Control* clickedBy = nullptr;
    ui::Control* monthChangedBy = nullptr;
    ui::Control* dayChangedBy = nullptr;
    int yearChanges = 0;
};

TEST_F(TCNCalendarTest, FirstShowLaysOutTodaysMonth) {
    EXPECT_EQ(calendar.CellWidth, 48);
    EXPECT_EQ(calendar.CellHeight, 36);
    EXPECT_EQ(calendar.Cells[0]->Bounds(), (ui::Rect{3, 33, 48, 36}));
    EXPECT_EQ(calendar.Cells[kColumns]->Bounds(), (ui::Rect{3, 70, 48, 36}));
    // Second row: 70 + 36 + 1 = 107.
    EXPECT_EQ(calendar.Cells[kColumns + 7]->Bounds().top, 107);

    // January 2023 starts on a Sunday.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(calendar.Cells[kColumns + i]->Day, 0) << i;
    // Sunday is the seventh column, so day 1 sits in cell 6.
    EXPECT_EQ(calendar.Cells[kColumns + 6]->Day, 1);
    // The lunar new year's cell shows 正月 and a solar-term day shows the term; other days show the
    // lunar day.
    EXPECT_EQ(CellOfDay(22).CDay, "正月");
    EXPECT_EQ(CellOfDay(5).CDay, "小寒");
    EXPECT_EQ(CellOfDay(23).CDay, "初二");

    EXPECT_EQ(calendar.YearEdit->Value(), 2023);
    // The ROC year is the Gregorian year less 1911: 2023 gives 112.
    EXPECT_EQ(calendar.CYearEdit->Value(), 112);
    EXPECT_EQ(calendar.MonthBox->ItemIndex(), 0);
    EXPECT_EQ(calendar.MonthBox->Item(11), "12月");
    EXPECT_EQ(calendar.DayBox->Count(), 31);
    EXPECT_EQ(calendar.DayBox->Item(30), "31日");
    // Item 14 is day 15, today's date.
    EXPECT_EQ(calendar.DayBox->ItemIndex(), 14);
    EXPECT_EQ(calendar.TodayCell, &CellOfDay(15));
    EXPECT_EQ((Date{calendar.OutYear, calendar.OutMonth, calendar.OutDay}), (Date{2023, 1, 15}));
    // 15 January 2023 still lies in the lunar year before the new year of the 22nd.
    EXPECT_EQ(calendar.CYearLabel->Caption(), "壬寅 (虎) 年");

    EXPECT_EQ(FillOf(CellOfDay(15)), ui::clYellow);
    EXPECT_EQ(FillOf(CellOfDay(16)), ui::clWhite);
    EXPECT_EQ(FillOf(*calendar.Cells[kColumns]), ui::clWhite);  // an empty cell
    EXPECT_EQ(FillOf(*calendar.Cells[0]), ui::clSilver);        // titles take the panel's colour
    // The cell's corner pixel is the frame's black, not its fill.
    EXPECT_EQ(PaintedPixel(form, {calendar.Cells[kColumns]->BoundsInHost().left,
                                  calendar.Cells[kColumns]->BoundsInHost().top}),
              ui::clBlack);

    calendar.ClearTodayColor();
    EXPECT_EQ(FillOf(CellOfDay(15)), ui::clWhite);
    calendar.ShowTodayColor();
    EXPECT_EQ(FillOf(CellOfDay(15)), ui::clYellow);
}

TEST_F(TCNCalendarTest, ClickingADaySelectsItAndShowsItsLunarDate) {
    ClickAt(form, CentreOf(CellOfDay(22)));
    Pump();
    // OnDayClick receives the clicked cell itself as sender.
    EXPECT_EQ(clickedBy, &CellOfDay(22));
    EXPECT_EQ(calendar.OutDay, 22);
    EXPECT_EQ(calendar.DayBox->ItemIndex(), 21);
    EXPECT_EQ(calendar.CYearLabel->Caption(), "癸卯 (兔) 年");
    EXPECT_EQ(calendar.CMonthLabel->Caption(), "正 月");
    EXPECT_EQ(calendar.CDayLabel->Caption(), "初一");
    // Clicking a day other than today fills it with the select colour.
    EXPECT_EQ(FillOf(CellOfDay(22)), kSelect);
    EXPECT_EQ(FillOf(CellOfDay(15)), ui::clWhite);  // today falls back to its base colour

    // A solar-term day: no month label, the term in the day label.
    ClickAt(form, CentreOf(CellOfDay(5)));
    Pump();
    EXPECT_EQ(calendar.CMonthLabel->Caption(), "");
    EXPECT_EQ(calendar.CDayLabel->Caption(), "小寒");
    // A new click gives the previous selection its base colour back.
    EXPECT_EQ(FillOf(CellOfDay(22)), ui::clWhite);
    EXPECT_EQ(calendar.LastClicked, &CellOfDay(5));
    calendar.ClearSelectColor();
    EXPECT_EQ(FillOf(CellOfDay(5)), ui::clWhite);

    // An empty cell does nothing.
    clickedBy = nullptr;
    // The first day cell of January 2023 is empty.
    ClickAt(form, CentreOf(*calendar.Cells[kColumns]));
    Pump();
    EXPECT_EQ(clickedBy, nullptr);
    EXPECT_EQ(calendar.OutDay, 5);
}

TEST_F(TCNCalendarTest, HoverMarksTheCellUnderTheMouse) {
    calendar.Show(true, false);  // hovering selects without click-select
    Pump();
    MoveTo(form, CentreOf(CellOfDay(10)));
    Pump();
    // Hovering paints the hover colour, the default of _MoveColor, and makes the hovered day the
    // selected date.
    EXPECT_EQ(FillOf(CellOfDay(10)), ui::TColor{16701395});
    EXPECT_EQ(calendar.OutDay, 10);
    MoveTo(form, CentreOf(CellOfDay(11)));
    Pump();
    // Leaving a cell puts its base colour back.
    EXPECT_EQ(FillOf(CellOfDay(10)), ui::clWhite);
    EXPECT_EQ(FillOf(CellOfDay(11)), ui::TColor{16701395});
    MoveTo(form, CentreOf(CellOfDay(15)));
    Pump();
    // Hovering today's cell keeps its yellow, yet still selects it.
    EXPECT_EQ(FillOf(CellOfDay(15)), ui::clYellow);  // today keeps its colour
    EXPECT_EQ(calendar.OutDay, 15);
}

TEST_F(TCNCalendarTest, AClearedTodayColourStaysClearedThroughRedrawsAndHover) {
    // The year page clears today's colour on eleven of its twelve months,
    // then moves them to other years, months and days.
    calendar.ClearTodayColor();
    EXPECT_EQ(FillOf(CellOfDay(15)), ui::clWhite);
    struct Step {
        const char* what;
        std::function<void()> act;
        int shownDay;
    };
    const Step steps[] = {
        {"Show", [&] { calendar.Show(true, true); }, 15},
        {"SetYear", [&] { calendar.SetYear(2024); }, 15},
        {"SetYear back", [&] { calendar.SetYear(2023); }, 15},
        {"repaint", [&] { form.Invalidate(); }, 15},
        {"SetMonth", [&] { calendar.SetMonth(3); }, 15},
        {"SetDay", [&] { calendar.SetDay(20); }, 20},
        {"GetNextMonth", [&] { calendar.GetNextMonth(calendar.OutDay); }, 20},
    };
    for (const Step& step : steps) {
        step.act();
        Pump();
        // TodayCell follows the shown day rather than the date Today returns: after SetDay(20) it
        // is day 20's cell.
        ASSERT_EQ(calendar.TodayCell, &CellOfDay(step.shownDay)) << step.what;
        EXPECT_EQ(FillOf(CellOfDay(step.shownDay)), ui::clWhite) << step.what;
        // What the display shows once the window has painted itself again.
        form.Invalidate();
        EXPECT_TRUE(PumpUntil([&] {
            return ScreenFillOf(CellOfDay(step.shownDay)) == ui::clWhite;
        })) << step.what
            << ": " << ScreenFillOf(CellOfDay(step.shownDay));
    }
    calendar.ShowTodayColor();
    // Today's colour comes back on the shown day, 20 April, and survives a full Show.
    EXPECT_EQ(FillOf(CellOfDay(20)), ui::clYellow);
    calendar.Show(true, true);
    EXPECT_EQ(FillOf(CellOfDay(20)), ui::clYellow);

    // Without click-select the pointer leaving the shown day gives it its
    // base colour: today's colour only while it is not cleared.
    calendar.Show(true, false);
    // First with today's colour cleared, then shown: hovering onto and off day 20 must leave the
    // matching base colour.
    for (const bool cleared : {true, false}) {
        if (cleared)
            calendar.ClearTodayColor();
        else
            calendar.ShowTodayColor();
        MoveTo(form, CentreOf(CellOfDay(20)));
        MoveTo(form, CentreOf(CellOfDay(21)));
        Pump();
        EXPECT_EQ(FillOf(CellOfDay(20)), cleared ? ui::clWhite : ui::clYellow) << cleared;
    }
    calendar.ClearTodayColor();
    calendar.Show(true, false);
    EXPECT_EQ(FillOf(CellOfDay(20)), ui::clWhite);
}

TEST_F(TCNCalendarTest, SteppingClampsTheDayAndCrossesYears) {
    // 31 March back one month clamps to 28 February, and the day list shrinks to 28 items.
    calendar.SetDate({2023, 3, 31});
    EXPECT_EQ(calendar.OutDay, 31);
    calendar.GetPreMonth(calendar.OutDay);
    EXPECT_EQ((Date{calendar.OutYear, calendar.OutMonth, calendar.OutDay}), (Date{2023, 2, 28}));
    EXPECT_EQ(calendar.DayBox->Count(), 28);
    EXPECT_EQ(calendar.MonthBox->ItemIndex(), 1);

    // Stepping one day past 31 December moves the year and both spin boxes; 2024 - 1911 = 113.
    calendar.SetDate({2023, 12, 31});
    calendar.GetNextDay(calendar.OutDay);
    EXPECT_EQ((Date{calendar.OutYear, calendar.OutMonth, calendar.OutDay}), (Date{2024, 1, 1}));
    EXPECT_EQ(calendar.YearEdit->Value(), 2024);
    EXPECT_EQ(calendar.CYearEdit->Value(), 113);
    calendar.GetPreDay(calendar.OutDay);
    EXPECT_EQ((Date{calendar.OutYear, calendar.OutMonth, calendar.OutDay}), (Date{2023, 12, 31}));

    calendar.SetDate({2023, 4, 1});
    calendar.GetPreDay(calendar.OutDay);
    EXPECT_EQ((Date{calendar.OutYear, calendar.OutMonth, calendar.OutDay}), (Date{2023, 3, 31}));
    calendar.SetDate({2024, 2, 29});
    // A leap day moved on a year clamps to 28 February 2025.
    calendar.GetNextYear(calendar.OutDay);
    EXPECT_EQ((Date{calendar.OutYear, calendar.OutMonth, calendar.OutDay}), (Date{2025, 2, 28}));

    // The eleventh day of the eleventh lunar month.
    calendar.SetDate({2023, 12, 23});
    EXPECT_EQ(calendar.CMonthLabel->Caption(), "十一 月");
    EXPECT_EQ(calendar.CDayLabel->Caption(), "十一");

    // An impossible date, month 13 and day 0 all leave the shown date unchanged.
    calendar.SetDate({2023, 2, 30});  // not a date: ignored
    EXPECT_EQ(calendar.OutMonth, 12);
    calendar.SetMonth(13);
    calendar.SetDay(0);
    EXPECT_EQ((Date{calendar.OutYear, calendar.OutMonth, calendar.OutDay}), (Date{2023, 12, 23}));
}

// ROC year 89 sets the Gregorian year to 89 + 1911 = 2000 with exactly one redraw and one year
// event; the day of the month, 15, is kept, so the year info is that of 2000-01-15.
TEST_F(TCNCalendarTest, TheRocYearSetsTheGregorianYearAndRedrawsOnce) {
    const int shows = calendar.ShowCount;
    calendar.CYearEdit->SetValue(89);
    EXPECT_EQ(calendar.YearEdit->Value(), 2000);
    EXPECT_EQ(calendar.ShowYear, 2000);
    EXPECT_EQ(calendar.OutYear, 2000);
    EXPECT_EQ(calendar.ShowCount, shows + 1);
    EXPECT_EQ(yearChanges, 1);
    EXPECT_EQ(calendar.CYearInfo, "己卯 (兔)");  // 2000-01-15 is still lunar 1999
}

// MonthBox item 1 is February; picking it lays the grid out again and shortens the day list.
TEST_F(TCNCalendarTest, PicksInTheDropDownsRaiseTheirEvents) {
    calendar.MonthBox->Pick(1);
    EXPECT_EQ(monthChangedBy, calendar.MonthBox);
    EXPECT_EQ(calendar.ShowMonth, 2);
    EXPECT_EQ(calendar.DayBox->Count(), 28);
    // February 2023 starts on a Wednesday.
    EXPECT_EQ(calendar.Cells[kColumns + 2]->Day, 1);
    calendar.DayBox->Pick(19);
    EXPECT_EQ(dayChangedBy, calendar.DayBox);
    // Item 19 is day 20; the picked day takes today's yellow rather than the select colour.
    EXPECT_EQ(calendar.OutDay, 20);
    EXPECT_EQ(FillOf(CellOfDay(20)), ui::clYellow);
}

TEST_F(TCNCalendarTest, WithoutTheGridOnlyTheControlRowWorks) {
    // A calendar only 30 pixels high holding the control row; SetCalendarVisible(false) comes
    // before its first Show, which then creates no cells.
    auto& row = form.Add<TCNCalendar>(nullptr, "TCNCalendar_Month", ui::Rect{5, 5, 348, 30});
    row.Today = [] { return Date{2000, 2, 5}; };
    row.SetCalendarVisible(false);
    row.Show(true, true);
    EXPECT_EQ(row.Cells[0], nullptr);
    // The lunar fields are filled without any grid: 2000-02-05 is the lunar new year, and February
    // 2000 has 29 days.
    EXPECT_EQ(row.CMonthInfo, "正");
    EXPECT_EQ(row.CDayInfo, "初一");
    EXPECT_EQ(row.CYearInfo, "庚辰 (龍)");
    EXPECT_EQ(row.DayBox->Count(), 29);
    row.SetDay(4);
    EXPECT_EQ(row.OutDay, 4);
    // SetDay still updates the lunar info: 4 February 2000 is a solar-term day.
    EXPECT_EQ(row.CDayInfo, "立春");
}

// Steps through all 1667 months and back on the live control and compares the count of GUI objects
// before and after, so each redraw must release what it creates.
TEST_F(TCNCalendarTest, EveryMonthForwardAndBackWithoutHandleGrowth) {
    calendar.SetDate({kMinYear, 1, 15});
    Pump();
    const auto before = platform::ui::testing::CountGuiObjects();
    int steps = 0;
    while (!(calendar.OutYear == kMaxYear && calendar.OutMonth == 12)) {
        calendar.GetNextMonth(calendar.OutDay);
        // Guards against a walk that never reaches December of kMaxYear.
        ASSERT_LT(++steps, 2000);
        // Pumping every 100 steps lets queued paint messages run during the walk.
        if (steps % 100 == 0) Pump();
    }
    EXPECT_EQ(steps, (kMaxYear - kMinYear + 1) * 12 - 1);
    for (int i = 0; i < steps; ++i) {
        calendar.GetPreMonth(calendar.OutDay);
        if (i % 100 == 0) Pump();
    }
    Pump();
    EXPECT_EQ((Date{calendar.OutYear, calendar.OutMonth, calendar.OutDay}),
              (Date{kMinYear, 1, 15}));
    EXPECT_EQ(platform::ui::testing::CountGuiObjects(), before);
}

}  // namespace
}  // namespace planner::calendar
