#pragma once
// The month and year views of the plan tab and the way among the three
// views: the view chooser, a day label or a day of the year page (to the
// day view), a month label of the year page (to the month view). Owns the
// month and year pages and their panels; the main window owns the day page
// and the tabs, and hands this the tabs' changes and the notes saved.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "planner/calendar/CalendarMath.h"
#include "planner/lists/TTForm_ShowNoteinfo.h"
#include "planner/mainwindow/MonthPlanPage.h"
#include "planner/mainwindow/MonthToolBar.h"
#include "planner/mainwindow/PageTabs.h"
#include "planner/mainwindow/YearPlanPage.h"
#include "planner/notes/NoteWindows.h"

namespace platform::db {
class Database;
}

namespace planner::mainwindow {

class DayPlanPage;

class PlanViews {
public:
    // Adds TPanel_MonthPlan and TPanel_YearPlan at `pageArea`, hidden, and
    // offers the two views in the tabs' chooser.
    PlanViews(ui::Form& form, const ui::Rect& pageArea, platform::db::Database& db,
              std::string programFolder, DayPlanPage& dayPage, PageTabs& tabs);
    ~PlanViews();
    PlanViews(const PlanViews&) = delete;
    PlanViews& operator=(const PlanViews&) = delete;

    MonthPlanPage& Month() noexcept { return *m_month; }
    // The month page's commands on notes; the main window hands them in.
    MonthToolBar& MonthCommands() noexcept { return *m_monthTools; }
    YearPlanPage& Year() noexcept { return *m_year; }
    ui::Panel& MonthPanel() noexcept { return *m_monthPanel; }
    ui::Panel& YearPanel() noexcept { return *m_yearPanel; }
    // The note-information pop-up of the month page's cells.
    TTForm_ShowNoteinfo& NoteInfo() noexcept { return *m_noteInfo; }

    // The tabs changed the page or the view: the view's panel shows,
    // entered on the date the view left from; the other panels hide.
    void ShowView(MainPage page, PlanView view, PlanView previousView);
    // A note window stored a note: its month cell follows.
    void NoteSaved(const SavedNote& note);

    // Wired by the main window.
    std::function<void(const std::string& noteKey)> OnOpenNote;
    std::function<void(int year, int month, int day)> OnNewNote;
    std::function<void()> OnHideTodayAlarms;

private:
    // A day of the month or year page: the day view on it. The day page is
    // read again only when it is told to (`reload`) or shows another day.
    void GoToDay(const calendar::Date& date, bool reload);
    void GoToMonth(const calendar::Date& date);
    void EnterDayView(PlanView previousView);
    calendar::Date DayCalendarDate() const;
    calendar::Date MonthCalendarDate() const;
    void ShowNoteInfo(const MonthRow& row, MonthCellList& cell, const ui::Rect& listOnScreen,
                      int pointerY);

    platform::db::Database& m_db;
    std::string m_programFolder;
    DayPlanPage& m_dayPage;
    PageTabs& m_tabs;
    ui::Panel* m_monthPanel = nullptr;  // owned by the form
    ui::Panel* m_yearPanel = nullptr;
    std::unique_ptr<MonthPlanPage> m_month;
    std::unique_ptr<MonthToolBar> m_monthTools;
    std::unique_ptr<YearPlanPage> m_year;
    std::unique_ptr<TTForm_ShowNoteinfo> m_noteInfo;
    MonthCellList* m_noteInfoSource = nullptr;  // the cell whose note it shows
    // Set by a page that leads to a view on a date of its own choosing.
    std::optional<calendar::Date> m_dayTarget;
    std::optional<calendar::Date> m_monthTarget;
    bool m_dayPageStale = false;
};

}  // namespace planner::mainwindow
