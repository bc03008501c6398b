#pragma once
// The year plan page, the content of TPanel_YearPlan: the twelve months of
// one year as small calendars (TCNCalendar_AllYearNoteM0 .. M11, grids
// only), each with a vertical month label at its left, the Gregorian and
// Republic-of-China year spin boxes under the title strip, and the
// buttons "上一年", "下一年", "顯示本年度". A navigation page: it reads no
// notes. The calendars are made once; changing the year moves them.
#include <array>
#include <functional>
#include <memory>

#include "planner/calendar/TCNCalendar.h"
#include "planner/mainwindow/PageTitleStrip.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpinEdit.h"

namespace suite {
class TTForm_ProgressBox;
}

namespace planner::mainwindow {

namespace ui = platform::ui;
using calendar::TCNCalendar;

class YearPlanPage {
public:
    YearPlanPage(ui::Form& form, ui::Panel& page);
    ~YearPlanPage();
    YearPlanPage(const YearPlanPage&) = delete;
    YearPlanPage& operator=(const YearPlanPage&) = delete;

    TCNCalendar& MonthCalendar(int index) const { return *m_calendars.at(size_t(index)); }
    ui::Label& MonthLabel(int index) const { return *m_labels.at(size_t(index)); }
    ui::SpinEdit& YearEdit() noexcept { return *m_year; }
    ui::SpinEdit& CYearEdit() noexcept { return *m_cYear; }
    PageTitleStrip& TitleStrip() noexcept { return *m_title; }

    // Entering the view: the progress box while the twelve calendars are
    // set, then the title timer.
    void ShowYearView(int year, int month, int day);
    // Sets the twelve calendars to the year and marks the month and day.
    void LoadYearPage(int year, int month, int day);
    // Moves the twelve calendars to another year; the marked 29 February
    // becomes the 28th.
    void ChangeYearPageYear(int year);

    // The year loaded and the month and day marked.
    int YearPageYear = 0;
    int YearPageMonth = 1;
    int YearPageDay = 1;
    // How many times the calendars were moved to a year, for tests.
    int YearChangeCount = 0;

    // The controls' handlers.
    void TCSpinEdit_YearChange();
    void TCSpinEdit_CYearChange();
    void TSpeedButton_PreYearYClick();
    void TSpeedButton_NextYearYClick();
    void TSpeedButton_ShowTodayNoteListYClick();
    void MonthLabelClick(int index);
    void CalendarDayClick(int index);

    // A day: the day view on it. A month label: the month view on the
    // spin box's year, that month and the marked day.
    std::function<void(int year, int month, int day)> OnShowDay;
    std::function<void(int year, int month, int day)> OnShowMonth;
    std::function<void()> OnHideTodayAlarms;
    // Today's date (tests fix it).
    std::function<calendar::Date()> Today;

private:
    void MarkMonths(int year);
    void SetTitles();

    ui::Form& m_form;
    ui::Panel& m_page;
    std::array<TCNCalendar*, 12> m_calendars{};
    std::array<ui::Label*, 12> m_labels{};
    ui::SpinEdit* m_year = nullptr;  // its Tag guards against re-entry from the other box
    ui::SpinEdit* m_cYear = nullptr;
    std::unique_ptr<PageTitleStrip> m_title;
    std::unique_ptr<suite::TTForm_ProgressBox> m_progress;
};

}  // namespace planner::mainwindow
