#pragma once
// The month plan page, the content of TPanel_MonthPlan: the month calendar
// TCNCalendar_Month (its control row only), the title strip, the
// navigation buttons, the weekday headers "週一" … "週日" and a grid of 37
// day cells (cell i: column i mod 7, Monday first, row i div 7), each a day
// label with the lunar day over a list of that day's notes. The grid is one
// child window; its labels, lists and the selection frame are windowless, so
// the page costs a fixed handful of windows however many notes the month
// holds. The page only reads notes; the note window and the commands on
// notes call its cell operations after they write.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "planner/calendar/TCNCalendar.h"
#include "planner/mainwindow/MonthCellList.h"
#include "planner/mainwindow/PageTitleStrip.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"

namespace platform::db {
class Database;
}
namespace suite {
class TTForm_ProgressBox;
}

namespace planner::mainwindow {

namespace ui = platform::ui;
using calendar::TCNCalendar;

inline constexpr int kMonthCells = 37;

class MonthPlanPage {
public:
    MonthPlanPage(ui::Form& form, ui::Panel& page, platform::db::Database& db);
    ~MonthPlanPage();
    MonthPlanPage(const MonthPlanPage&) = delete;
    MonthPlanPage& operator=(const MonthPlanPage&) = delete;

    TCNCalendar& Calendar() noexcept { return *m_calendar; }
    PageTitleStrip& TitleStrip() noexcept { return *m_title; }
    ui::ChildWindow& Grid() noexcept { return *m_grid; }
    MonthCellList& Cell(int index) const { return *m_cells.at(size_t(index)); }
    ui::Label& DayLabel(int index) const { return *m_labels.at(size_t(index)); }
    ui::Shape& SelectionFrame() noexcept { return *m_selectFrame; }

    // Entering the view: the calendar moved to the date without its events,
    // the month loaded and the title timer started.
    void ShowMonthView(int year, int month, int day);
    // Rebuilds all 37 cells from the notes of that month and selects the
    // day's cell.
    void LoadMonthPage(int year, int month, int day);
    // Reads one day's notes into its cell again.
    void ReloadMonthCell(int year, int month, int day);
    // Adds a note just saved to its day's cell (refreshes it when listed).
    void AppendMonthItem(int year, int month, int buildId, int day);
    // Fills the row of that note again, if it is listed.
    void RefreshMonthItem(int year, int month, int buildId, int day);
    // Frames the cell and makes its day the calendar's selected day.
    void SelectMonthCell(MonthCellList& cell);
    // Forgets the cell's picked rows and its selection.
    void ClearCellHighlight(int cellIndex, MonthCellList& cell);

    // The cell showing that day of the shown month, or null.
    MonthCellList* CellOfDay(int day) const;
    bool ShowsMonth(int year, int month) const;
    int SelectedCell() const noexcept { return m_selectFrame->Tag; }
    MonthCellList* LastClickedList() const noexcept { return m_lastClicked; }
    // The note the commands act on: the selected row of the framed cell.
    const MonthRow* PickedNote() const;

    // The buttons' and labels' handlers.
    void TSpeedButton_PreMonthMClick();
    void TSpeedButton_NextMonthMClick();
    void TSpeedButton_ShowTodayNoteListMClick();
    void TSpeedButton_AddNoteMClick();
    void DayLabelClick(int cellIndex);

    // Set while a page moves the calendar itself: its events change nothing.
    bool SuppressCalendarEvents = false;
    // How many times the grid was loaded whole (LoadMonthPage), for tests.
    int LoadCount = 0;

    std::function<void(const std::string& noteKey)> OnOpenNote;  // double click, flash
    std::function<void(int year, int month, int day)> OnNewNote;
    // A day label: the day view on that day.
    std::function<void(int year, int month, int day)> OnShowDay;
    // The page's commands hide the today-alarm panel first.
    std::function<void()> OnHideTodayAlarms;
    // The right button released over a cell, after the press picked the row
    // under it and the cell was framed (at the screen point).
    std::function<void(ui::Point screen)> OnCellContextMenu;
    // A left click picked a row: the note-information pop-up beside the
    // cell (its list's place on the screen, the pointer's y). Closed by
    // OnCloseNoteInfo when the click picked nothing, the month is loaded
    // again or a note is opened.
    std::function<void(const MonthRow& row, MonthCellList& cell, const ui::Rect& listOnScreen,
                       int pointerY)>
        OnShowNoteInfo;
    std::function<void()> OnCloseNoteInfo;

private:
    void BuildGrid();
    void CellMouseDown(MonthCellList& cell, const ui::MouseEvent& event);
    void CellClick(MonthCellList& cell);
    void CellLeftClick(MonthCellList& cell);
    void CellMouseUp(MonthCellList& cell, const ui::MouseEvent& event);
    void CellDblClick(MonthCellList& cell);
    void GridWheel(const ui::WheelEvent& event);
    void CalendarMonthChanged();
    void FillCell(MonthCellList& cell, int year, int month);
    void Navigate(void (TCNCalendar::*step)(int));
    int FirstCell() const;  // the cell of the shown month's first day

    ui::Form& m_form;
    ui::Panel& m_page;
    platform::db::Database& m_db;

    // Controls (the form or the grid owns them).
    TCNCalendar* m_calendar = nullptr;
    std::unique_ptr<PageTitleStrip> m_title;
    ui::ChildWindow* m_grid = nullptr;
    std::array<ui::Label*, kMonthCells> m_labels{};
    std::array<MonthCellList*, kMonthCells> m_cells{};
    ui::Shape* m_selectFrame = nullptr;  // its Tag is the selected cell, -1 for none
    std::unique_ptr<suite::TTForm_ProgressBox> m_progress;

    std::optional<calendar::Date> m_shownMonth;  // year and month of the cells
    MonthCellList* m_lastClicked = nullptr;      // the list a note was last picked in
    int m_pressedRow = -1;                       // the row of the last press
    ui::Point m_pressedAt;                       // where it was, on the screen
    unsigned m_loadGeneration = 0;               // a newer load ends the one in progress
    // Expires with the page: work that outlives a message-loop pass checks it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace planner::mainwindow
