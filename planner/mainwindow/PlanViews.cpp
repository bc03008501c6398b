/*
 * Builds the hidden month and year panels and their pages, and forwards the pages' note and alarm
 * events to its own callbacks. Moves between the three plan views through the tabs. GoToDay and
 * GoToMonth store a target date and call the tabs' SwapToView. ShowView receives the resulting
 * change, consumes the target, and falls back to the date of the view being left. m_dayPageStale
 * decides whether the day page moves at all. NoteSaved updates only the affected month cell.
 */
#include "planner/mainwindow/PlanViews.h"

#include <exception>
#include <utility>

#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/NoteRefresh.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"

namespace planner::mainwindow {

PlanViews::PlanViews(ui::Form& form, const ui::Rect& pageArea, platform::db::Database& db,
                     std::string programFolder, DayPlanPage& dayPage, PageTabs& tabs)
    : m_db(db), m_programFolder(std::move(programFolder)), m_dayPage(dayPage), m_tabs(tabs) {
    m_monthPanel = &form.Add<ui::Panel>(nullptr, "TPanel_MonthPlan", pageArea);
    m_monthPanel->SetBevel(ui::Bevel::None);
    m_monthPanel->SetVisible(false);
    m_month = std::make_unique<MonthPlanPage>(form, *m_monthPanel, db);
    // The month calendar asks the day page for today, so both pages share one day.
    m_month->Calendar().Today = [this] { return m_dayPage.Calendar().Today(); };
    m_month->OnOpenNote = [this](const std::string& key) {
        if (OnOpenNote) OnOpenNote(key);
    };
    m_month->OnNewNote = [this](int year, int month, int day) {
        if (OnNewNote) OnNewNote(year, month, day);
    };
    m_month->OnHideTodayAlarms = [this] {
        if (OnHideTodayAlarms) OnHideTodayAlarms();
    };
    m_month->OnShowDay = [this](int year, int month, int day) {
        // A day picked on the month page always reloads the day page; the year page passes false
        // at its own call.
        GoToDay({year, month, day}, true);
    };
    m_monthTools = std::make_unique<MonthToolBar>(form, *m_monthPanel, *m_month);

    m_noteInfo = std::make_unique<TTForm_ShowNoteinfo>();
    // The cell is remembered so the pop-up's close can clear that cell's highlight.
    m_month->OnShowNoteInfo = [this](const MonthRow& row, MonthCellList& cell,
                                     const ui::Rect& listOnScreen, int pointerY) {
        ShowNoteInfo(row, cell, listOnScreen, pointerY);
    };
    m_month->OnCloseNoteInfo = [this] {
        m_noteInfo->Hide();
        m_noteInfoSource = nullptr;
    };
    m_noteInfo->OnEdit = [this] {
        if (OnOpenNote && !m_noteInfo->NoteKey().empty()) OnOpenNote(m_noteInfo->NoteKey());
    };
    m_noteInfo->OnClose = [this] {
        // The cell forgets its picked note.
        if (m_noteInfoSource)
            m_month->ClearCellHighlight(m_noteInfoSource->CellIndex(), *m_noteInfoSource);
        m_noteInfoSource = nullptr;
    };

    m_yearPanel = &form.Add<ui::Panel>(nullptr, "TPanel_YearPlan", pageArea);
    m_yearPanel->SetBevel(ui::Bevel::None);
    m_yearPanel->SetVisible(false);
    m_year = std::make_unique<YearPlanPage>(form, *m_yearPanel);
    m_year->Today = [this] { return m_dayPage.Calendar().Today(); };
    m_year->OnHideTodayAlarms = [this] {
        if (OnHideTodayAlarms) OnHideTodayAlarms();
    };
    m_year->OnShowDay = [this](int year, int month, int day) {
        GoToDay({year, month, day}, false);
    };
    m_year->OnShowMonth = [this](int year, int month, int day) {
        GoToMonth({year, month, calendar::ClampDay(year, month, day)});
    };

    // The tabs start with only Day available; enabling Month and Year here turns on the chooser
    // buttons.
    tabs.SetViewAvailable(PlanView::Month, true);
    tabs.SetViewAvailable(PlanView::Year, true);
}

PlanViews::~PlanViews() = default;

void PlanViews::ShowNoteInfo(const MonthRow& row, MonthCellList& cell, const ui::Rect& listOnScreen,
                             int pointerY) {
    // A key that does not parse, a read that throws or a missing record all lead to the same
    // result: the pop-up hides.
    const std::optional<notestore::NoteKey> key = notestore::ParseNoteKey(row.NoteKey);
    std::optional<notestore::NoteRecord> note;
    try {
        if (key) note = notestore::ReadLiveNote(m_db, *key);
    } catch (const std::exception&) {
        // shown as a note no longer there: no pop-up
    }
    if (!note) {
        m_noteInfo->Hide();
        return;
    }
    std::optional<std::string> photo;
    // A photo path is built only when Photo_Flag is 1.
    if (note->Photo_Flag == 1)
        photo = notestore::NoteFilePath(m_programFolder, *key, note->Photo_Name);
    m_noteInfoSource = &cell;
    m_noteInfo->ShowBeside(*note, photo, listOnScreen, pointerY);
}

calendar::Date PlanViews::DayCalendarDate() const {
    const TCNCalendar& cal = m_dayPage.Calendar();
    return {cal.OutYear, cal.OutMonth, cal.OutDay};
}

calendar::Date PlanViews::MonthCalendarDate() const {
    const TCNCalendar& cal = m_month->Calendar();
    return {cal.OutYear, cal.OutMonth, cal.OutDay};
}

void PlanViews::GoToDay(const calendar::Date& date, bool reload) {
    m_dayTarget = date;
    // Example: the day page shows 3 May and the year page picks 3 May with reload false, so the
    // flag stays false and the page is not read again.
    m_dayPageStale = reload || !m_dayPage.ShowsDate(date.Year, date.Month, date.Day);
    // When Day is already current, SwapToView would find no chooser button holding Day and do
    // nothing, so the view is entered here directly.
    if (m_tabs.View() == PlanView::Day) {
        EnterDayView(PlanView::Day);
    } else {
        // The tabs raise OnChanged, which reaches ShowView and then EnterDayView, where
        // m_dayTarget is consumed.
        m_tabs.SwapToView(PlanView::Day);
    }
}

void PlanViews::GoToMonth(const calendar::Date& date) {
    m_monthTarget = date;
    m_tabs.SwapToView(PlanView::Month);
}

void PlanViews::EnterDayView(PlanView previousView) {
    // The target is taken and cleared, so a later return to the day view does not reuse it.
    std::optional<calendar::Date> date = std::exchange(m_dayTarget, std::nullopt);
    if (!date && previousView == PlanView::Month) {
        date = MonthCalendarDate();
        m_dayPageStale = true;
    } else if (!date && previousView == PlanView::Year &&
               m_year->YearEdit().Value() != m_dayPage.Calendar().OutYear) {
        // From the year page, the day page moves only when the year edit shows another year; it
        // then uses the year page's month and day.
        date = calendar::Date{m_year->YearEdit().Value(), m_year->YearPageMonth,
                              calendar::ClampDay(m_year->YearEdit().Value(), m_year->YearPageMonth,
                                                 m_year->YearPageDay)};
        m_dayPageStale = true;
    }
    // Without a target, a change of source, or a stale flag, the day page keeps what it shows.
    if (!m_dayPageStale) return;
    m_dayPageStale = false;
    // With no date, the day page is moved to its own calendar date.
    const calendar::Date to = date.value_or(DayCalendarDate());
    m_dayPage.MoveToDay(to.Year, to.Month, to.Day);
}

void PlanViews::ShowView(MainPage page, PlanView view, PlanView previousView) {
    const bool plan = page == MainPage::Plan;
    // Other pages and views close the pop-up first.
    if (!plan || view != PlanView::Month) {
        m_monthPanel->SetVisible(false);
        m_month->OnCloseNoteInfo();
    }
    if (!plan || view != PlanView::Year) m_yearPanel->SetVisible(false);
    // Off the plan page, every view panel stays hidden.
    if (!plan) return;
    switch (view) {
        case PlanView::Day:
            EnterDayView(previousView);
            break;
        case PlanView::Month: {
            // Order of choice: a stored target, then the year page's year, month and day, then the
            // day calendar's date; coming from Month itself keeps the month calendar's date.
            std::optional<calendar::Date> date = std::exchange(m_monthTarget, std::nullopt);
            if (!date) {
                if (previousView == PlanView::Year) {
                    const int year = m_year->YearEdit().Value();
                    date = calendar::Date{
                        year, m_year->YearPageMonth,
                        calendar::ClampDay(year, m_year->YearPageMonth, m_year->YearPageDay)};
                } else if (previousView == PlanView::Day) {
                    date = DayCalendarDate();
                } else {
                    date = MonthCalendarDate();
                }
            }
            m_monthPanel->SetVisible(true);
            m_month->ShowMonthView(date->Year, date->Month, date->Day);
            break;
        }
        case PlanView::Year: {
            m_yearPanel->SetVisible(true);
            if (previousView == PlanView::Year) break;  // back to the tab: as it was
            // From the day or month view, the year page opens on that view's date.
            const calendar::Date date =
                previousView == PlanView::Month ? MonthCalendarDate() : DayCalendarDate();
            m_year->ShowYearView(date.Year, date.Month, date.Day);
            break;
        }
    }
}

void PlanViews::NoteSaved(const SavedNote& note) {
    MonthPlanPage& month = *m_month;
    // Nothing is done unless the month page shows the note's month and has a cell for its day.
    if (!month.ShowsMonth(note.year, note.month)) return;
    const MonthCellList* cell = month.CellOfDay(note.day);
    if (!cell) return;
    if (note.inserted) {
        // An empty cell is compared as if its last row ran from "0:0" to "0:0".
        const bool empty = cell->Count() == 0;
        const std::string lastBegin = empty ? "0:0" : cell->Row(cell->Count() - 1).BeginTime;
        const std::string lastEnd = empty ? "0:0" : cell->Row(cell->Count() - 1).EndTime;
        // A new note that sorts after the cell's last row is appended; otherwise the whole cell is
        // reloaded.
        if (AppendsAfterLast(note.beginTime, note.endTime, lastBegin, lastEnd))
            month.AppendMonthItem(note.year, note.month, note.buildId, note.day);
        else
            month.ReloadMonthCell(note.year, note.month, note.day);
        return;
    }
    // A changed time can change the row order, so the cell is reloaded; otherwise only the note's
    // row is refreshed.
    if (note.timeChanged)
        month.ReloadMonthCell(note.year, note.month, note.day);
    else
        month.RefreshMonthItem(note.year, note.month, note.buildId, note.day);
}

}  // namespace planner::mainwindow
