/*
 * Builds the month page and fills it from the note store. The page holds the calendar's control
 * row, a title strip, the add and navigation buttons, and a child grid window of weekday headers
 * and kMonthCells day cells, each a label over a MonthCellList. LoadMonthPage fills the cells one
 * by one behind a progress box while pumping messages. A generation counter and a weak alive token
 * let a newer load, or the page's destruction, abandon an older load. Calendar changes made by the
 * code run under SuppressCalendarEvents, so the calendar's month and year events do not start a
 * second load. Mouse handlers keep one picked note on the page, frame the chosen cell, and pass
 * info, menus, opens and new notes to the On... callbacks.
 */
#include "planner/mainwindow/MonthPlanPage.h"

#include <windows.h>

#include <exception>
#include <vector>

#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/text/MonthPlanText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "suite/popups/ProgressBox.h"

namespace planner::mainwindow {

namespace {

// Geometry of the page, in TPanel_MonthPlan's client pixels (1012 x 664).
// The calendar shows only its control row, under the title strip.
constexpr ui::Rect kCalendar{4, 11, 348, 30};
// Page rects give left, top, width and height in page pixels.
constexpr ui::Rect kAddNote{376, 8, 32, 32};
constexpr ui::Rect kPreMonth{428, 12, 64, 24};
constexpr ui::Rect kShowMonth{496, 12, 128, 24};
constexpr ui::Rect kNextMonth{628, 12, 64, 24};
// The grid window holds the weekday headers and the cells; cell i lies at
// left 4 + 137 x column, its label at top 62 + 94 x row of the page and its
// list 15 pixels lower.
constexpr ui::Rect kGrid{0, 44, 1012, 590};
// Example for cell 9 (column 2, row 1): the label sits at left 4 + 137 * 2 = 278, grid top 62 + 94
// - 44 = 112, and its list at 127. The 133 px width leaves a 4 px gap to the next column. Label
// and list take 15 + 77 = 92 of the 94 px pitch.
constexpr int kCellLeft = 4;
constexpr int kCellPitchX = 137;
constexpr int kLabelTop = 62;
constexpr int kCellPitchY = 94;
constexpr int kCellWidth = 133;
constexpr int kLabelHeight = 15;
constexpr int kListHeight = 77;
constexpr int kHeaderTop = 46;
constexpr int kHeaderHeight = 14;
// 135 x 94 covers a cell's 133 x 92 plus one pixel on every side.
constexpr ui::Size kSelectFrame{135, 94};
// Rows scrolled per wheel notch of 120.
constexpr int kWheelRows = 3;

constexpr ui::TColor kPageColor = ui::RGBColor(236, 241, 248);
constexpr ui::TColor kDayColor = 8404992;
constexpr ui::TColor kLabelColor = 16113103;
constexpr ui::TColor kLabelHoverColor = 10354589;
constexpr ui::TColor kHeaderColor = 8404992;
constexpr ui::TColor kWeekendHeaderColor = ui::RGBColor(176, 48, 48);
constexpr ui::TColor kProgressColor = 16113103;
constexpr ui::TColor kProgressBarColor = 8404992;
constexpr ui::TColor kButtonTextColor = 4194304;

// Monday first; columns 5 and 6 get the weekend header colour.
constexpr const char* kWeekdayHeaders[] = {"週一", "週二", "週三", "週四", "週五", "週六", "週日"};

// The lime frame around the selected cell: drawn over the cell, it lets
// every press through to the label and list under it.
class SelectFrameShape : public ui::Shape {
public:
    using Shape::Shape;

protected:
    bool HitTest(ui::Point) const override { return false; }
};

ui::Rect LabelRect(int index) {
    return {kCellLeft + kCellPitchX * (index % 7),
            kLabelTop + kCellPitchY * (index / 7) - kGrid.top, kCellWidth, kLabelHeight};
}

ui::Rect ListRect(int index) {
    const ui::Rect label = LabelRect(index);
    return {label.left, label.top + kLabelHeight, kCellWidth, kListHeight};
}

// Runs its callable when the scope ends, including by an exception. Copying is deleted, so the
// callable runs once.
template <typename F>
class AtScopeEnd {
public:
    explicit AtScopeEnd(F restore) : m_restore(std::move(restore)) {}
    ~AtScopeEnd() { m_restore(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    F m_restore;
};

}  // namespace

MonthPlanPage::MonthPlanPage(ui::Form& form, ui::Panel& page, platform::db::Database& db)
    : m_form(form), m_page(page), m_db(db) {
    m_page.SetColor(kPageColor);
    m_page.OnMouseMove = [this](const ui::MouseEvent& e) { m_title->ExpandOutside(e.position); };

    m_calendar = &form.Add<TCNCalendar>(&page, "TCNCalendar_Month", kCalendar);
    m_calendar->SetCalendarVisible(false);
    m_calendar->OnMouseMove = [this](const ui::MouseEvent& e) {
        // Calendar positions are in the calendar's own coordinates; adding kCalendar's left and
        // top moves them into the page's.
        m_title->ExpandOutside({e.position.x + kCalendar.left, e.position.y + kCalendar.top});
    };
    m_calendar->OnYearChange = [this](ui::Control&) { CalendarMonthChanged(); };
    m_calendar->OnMonthChange = [this](ui::Control&) { CalendarMonthChanged(); };
    // The day drop-down frames the day it names, so the frame and the day
    // a new note gets never differ.
    m_calendar->OnListDayChange = [this](ui::Control&) {
        // A day with no cell in the shown month frames nothing.
        if (MonthCellList* cell = CellOfDay(m_calendar->OutDay)) SelectMonthCell(*cell);
    };

    m_title = std::make_unique<PageTitleStrip>(form, page, "TPanel_MonthTitle", "TLabel_Month",
                                               "TLabel_CMonth", "TTimer_ShowTitle");

    ui::SpeedButton& add =
        form.Add<ui::SpeedButton>(&page, "TSpeedButton_AddNoteM", kAddNote, "＋");
    add.SetFont({"新細明體", 16, ui::fsBold, ui::RGBColor(0, 96, 0)});
    add.SetHint("新增一筆記事(Alt+A)");
    add.SetCursor(ui::Cursor::HandPoint);
    add.OnClick = [this] { TSpeedButton_AddNoteMClick(); };

    struct NavButton {
        const char* name;
        const char* caption;
        ui::Rect bounds;
        void (MonthPlanPage::*handler)();
    };
    const NavButton buttons[] = {
        {"TSpeedButton_PreMonthM", "上一月", kPreMonth,
         &MonthPlanPage::TSpeedButton_PreMonthMClick},
        {"TSpeedButton_ShowTodayNoteListM", "顯示本月行事曆", kShowMonth,
         &MonthPlanPage::TSpeedButton_ShowTodayNoteListMClick},
        {"TSpeedButton_NextMonthM", "下一月", kNextMonth,
         &MonthPlanPage::TSpeedButton_NextMonthMClick},
    };
    for (const NavButton& b : buttons) {
        ui::SpeedButton& button = form.Add<ui::SpeedButton>(&page, b.name, b.bounds, b.caption);
        button.SetFlat(false);
        button.SetFont({"新細明體", 9, 0, kButtonTextColor});
        button.SetCursor(ui::Cursor::HandPoint);
        // The handler pointer is copied into each lambda, so the array can go out of scope.
        button.OnClick = [this, handler = b.handler] { (this->*handler)(); };
    }

    BuildGrid();
    m_progress = std::make_unique<suite::TTForm_ProgressBox>();

    m_calendar->Show(true, true);
    m_title->SetCoveredInputs(
        {m_calendar->YearEdit, m_calendar->CYearEdit, m_calendar->MonthBox, m_calendar->DayBox});
}

MonthPlanPage::~MonthPlanPage() {
    // Any load still inside its message pump now sees a different generation.
    ++m_loadGeneration;
}

void MonthPlanPage::BuildGrid() {
    m_grid = &m_form.Add<ui::ChildWindow>(&m_page, "TPanel_MonthGrid", kGrid);
    m_grid->SetColor(kPageColor);
    m_grid->OnMouseMove = [this](const ui::MouseEvent&) { m_title->Expand(); };
    m_grid->OnMouseWheel = [this](const ui::WheelEvent& e) { GridWheel(e); };
    for (int c = 0; c < 7; ++c) {
        const ui::Rect rect{kCellLeft + kCellPitchX * c, kHeaderTop - kGrid.top, kCellWidth,
                            kHeaderHeight};
        ui::Label& header = m_grid->Add<ui::Label>(nullptr, "TLabel_Week" + std::to_string(c + 1),
                                                   rect, kWeekdayHeaders[c]);
        header.SetTransparent(false);
        header.SetColor(c >= 5 ? kWeekendHeaderColor : kHeaderColor);
        header.SetFont({"新細明體", 9, ui::fsBold, ui::clWhite});
        header.SetAlignment(ui::Alignment::Centre);
        header.SetLayout(ui::Layout::Centre);
    }
    for (int i = 0; i < kMonthCells; ++i) {
        // Labels and lists start hidden; only a finished load shows the cells that hold a day.
        ui::Label& label =
            m_grid->Add<ui::Label>(nullptr, "TLabel_AllMonNoteD" + std::to_string(i), LabelRect(i));
        label.SetTransparent(false);
        label.SetColor(kLabelColor);
        label.SetFont({"新細明體", 9, ui::fsBold, kDayColor});
        label.SetLayout(ui::Layout::Centre);
        label.SetCursor(ui::Cursor::HandPoint);
        label.SetHint("進入「日記事」模式");
        label.SetVisible(false);
        // The handlers hold a reference to a label that the grid keeps for as long as its events
        // can fire.
        label.OnMouseEnter = [&label] { label.SetColor(kLabelHoverColor); };
        label.OnMouseLeave = [&label] { label.SetColor(kLabelColor); };
        label.OnClick = [this, i] { DayLabelClick(i); };
        m_labels[size_t(i)] = &label;

        MonthCellList& cell = m_grid->Add<MonthCellList>(
            nullptr, "TListView_AllMonNoteD" + std::to_string(i), ListRect(i), i);
        cell.SetVisible(false);
        cell.OnMouseDown = [this, &cell](const ui::MouseEvent& e) { CellMouseDown(cell, e); };
        cell.OnClick = [this, &cell] { CellLeftClick(cell); };
        cell.OnMouseUp = [this, &cell](const ui::MouseEvent& e) { CellMouseUp(cell, e); };
        cell.OnDblClick = [this, &cell] { CellDblClick(cell); };
        m_cells[size_t(i)] = &cell;
    }
    // Added last: drawn over the cells.
    m_selectFrame = &m_grid->Add<SelectFrameShape>(
        nullptr, "TShape_SelectDay", ui::Rect{0, 0, kSelectFrame.width, kSelectFrame.height});
    m_selectFrame->SetPen({ui::clLime, 2});
    m_selectFrame->SetBrush({ui::clWhite, ui::BrushStyle::Clear});
    m_selectFrame->SetVisible(false);
    // Tag holds the framed cell's index, -1 while no cell is framed.
    m_selectFrame->Tag = -1;
}

void MonthPlanPage::ShowMonthView(int year, int month, int day) {
    // The year, month and day are set with events suppressed, so only the single LoadMonthPage
    // below loads the page.
    SuppressCalendarEvents = true;
    {
        AtScopeEnd release([this] { SuppressCalendarEvents = false; });
        m_calendar->Show(true, true);
        m_calendar->SetYear(year);
        m_calendar->SetMonth(month);
        m_calendar->SetDay(day);
    }
    // Loads from the calendar's Out fields rather than the arguments, so the page and the calendar
    // agree.
    LoadMonthPage(m_calendar->OutYear, m_calendar->OutMonth, m_calendar->OutDay);
    m_title->Restart();
}

int MonthPlanPage::FirstCell() const {
    // Before any month is loaded there is no layout, so 0 is returned.
    if (!m_shownMonth) return 0;
    return calendar::MonthLayout::Of(m_shownMonth->Year, m_shownMonth->Month).FirstIndex;
}

bool MonthPlanPage::ShowsMonth(int year, int month) const {
    return m_shownMonth && m_shownMonth->Year == year && m_shownMonth->Month == month;
}

MonthCellList* MonthPlanPage::CellOfDay(int day) const {
    if (!m_shownMonth) return nullptr;
    const int index =
        calendar::MonthLayout::Of(m_shownMonth->Year, m_shownMonth->Month).IndexOf(day);
    // A day the layout places outside the grid gives a negative or too large index, and so a null
    // cell.
    return index >= 0 && index < kMonthCells ? m_cells[size_t(index)] : nullptr;
}

void MonthPlanPage::LoadMonthPage(int year, int month, int day) {
    // Each load takes a new generation. The first check after the message pump compares against
    // it, so a load started meanwhile ends this one.
    const unsigned generation = ++m_loadGeneration;
    ++LoadCount;
    SuppressCalendarEvents = false;
    if (OnCloseNoteInfo) OnCloseNoteInfo();
    m_selectFrame->SetVisible(false);
    m_selectFrame->Tag = -1;
    m_progress->ShowProgressBox(MonthLoadingText(year, month), kProgressColor, kMonthCells, &m_form,
                                kProgressBarColor);
    // The grid is hidden while it fills: no cell is painted half-built.
    for (int i = 0; i < kMonthCells; ++i) {
        m_labels[size_t(i)]->SetVisible(false);
        m_cells[size_t(i)]->SetVisible(false);
    }
    // The cells are about to be cleared, so any remembered click or pressed row would name rows no
    // longer there.
    m_lastClicked = nullptr;
    m_pressedRow = -1;
    m_shownMonth = calendar::Date{year, month, 1};
    const calendar::MonthLayout layout = calendar::MonthLayout::Of(year, month);
    const calendar::Date today = m_calendar->Today();
    // Taken before the loop because, once the page is destroyed, its members cannot be read. alive
    // is checked before the generation for that reason.
    const std::weak_ptr<bool> alive = m_alive;
    for (int i = 0; i < kMonthCells; ++i) {
        MonthCellList& cell = *m_cells[size_t(i)];
        cell.Clear();
        cell.Day = layout.DayAt(i);
        ui::Label& label = *m_labels[size_t(i)];
        // The label's Tag keeps the day for DayLabelClick; 0 marks a cell outside the month.
        label.Tag = cell.Day;
        if (cell.Day > 0) {
            const calendar::Date date{year, month, cell.Day};
            label.SetFontColor(date == today ? ui::clRed : kDayColor);
            label.SetCaption(MonthCellLabel(
                cell.Day, calendar::LunarDayInfo(m_calendar->GetCNCalendarDay(date))));
            FillCell(cell, year, month);
        }
        m_progress->StepProgressBox(i + 1);
        // Messages are handled between cells. A click here may start another load or destroy the
        // page, which the two checks below detect.
        ui::ProcessMessages();
        // The page is gone, or a load started meanwhile replaced this one.
        if (alive.expired()) return;
        if (generation != m_loadGeneration) return;
    }
    for (int i = 0; i < kMonthCells; ++i) {
        const bool holdsDay = m_cells[size_t(i)]->Day > 0;
        m_labels[size_t(i)]->SetVisible(holdsDay);
        m_cells[size_t(i)]->SetVisible(holdsDay);
    }
    // An abandoned load returns before this point, so the cells, the frame and the titles are set
    // only by a load that completed.
    if (MonthCellList* cell = CellOfDay(day)) SelectMonthCell(*cell);
    m_title->Title().SetCaption(MonthYearTitleText(year));
    m_title->SubTitle().SetCaption(MonthNumeralText(month));
    m_progress->CloseProgressBox();
}

void MonthPlanPage::FillCell(MonthCellList& cell, int year, int month) {
    // The rows are read whole first (the store closes its result), so the
    // message loop may run while they are added.
    std::vector<notestore::NoteRecord> rows;
    try {
        // A failed read leaves rows empty, so the cell stays blank.
        rows = notestore::ReadDayNotes(m_db, year, month, cell.Day);
    } catch (const std::exception&) {
        // an empty cell rather than half of one
    }
    for (const notestore::NoteRecord& note : rows) cell.AddRow(MakeMonthRow(note));
}

void MonthPlanPage::ReloadMonthCell(int year, int month, int day) {
    if (!ShowsMonth(year, month)) return;
    MonthCellList* cell = CellOfDay(day);
    if (!cell) return;
    cell->Clear();
    FillCell(*cell, year, month);
    // Clear dropped that cell's picks, so it no longer counts as the cell holding the page's
    // picked note.
    if (m_lastClicked == cell) m_lastClicked = nullptr;
}

void MonthPlanPage::AppendMonthItem(int year, int month, int buildId, int day) {
    if (!ShowsMonth(year, month)) return;
    MonthCellList* cell = CellOfDay(day);
    if (!cell) return;
    const notestore::NoteKey key{year, month, day, buildId};
    // A note already in the cell is refreshed instead of gaining a second row.
    if (cell->FindRow(notestore::MakeNoteKey(key)) >= 0) {
        RefreshMonthItem(year, month, buildId, day);
        return;
    }
    try {
        // No row is added when the store no longer holds a live note for the key.
        if (const auto note = notestore::ReadLiveNote(m_db, key)) cell->AddRow(MakeMonthRow(*note));
    } catch (const std::exception&) {
        // read as a note no longer there
    }
}

void MonthPlanPage::RefreshMonthItem(int year, int month, int buildId, int day) {
    if (!ShowsMonth(year, month)) return;
    MonthCellList* cell = CellOfDay(day);
    if (!cell) return;
    const notestore::NoteKey key{year, month, day, buildId};
    // Only a note already shown in this cell is refreshed; an absent one is not added.
    if (cell->FindRow(notestore::MakeNoteKey(key)) < 0) return;
    try {
        if (const auto note = notestore::ReadLiveNote(m_db, key))
            cell->ReplaceRow(MakeMonthRow(*note));
    } catch (const std::exception&) {
        // the row stays as it is
    }
}

void MonthPlanPage::SelectMonthCell(MonthCellList& cell) {
    m_selectFrame->Tag = cell.CellIndex();
    const ui::Rect list = cell.Bounds();
    // Placed 1 px left of the list and 16 px above it, which puts it 1 px above the 15 px label.
    m_selectFrame->SetBounds(
        {list.left - 1, list.top - 16, kSelectFrame.width, kSelectFrame.height});
    m_selectFrame->SetVisible(true);
    // The calendar's day follows the framed cell. Suppression keeps any month or year event this
    // raises from starting a load.
    if (cell.Day > 0 && cell.Day != m_calendar->OutDay) {
        SuppressCalendarEvents = true;
        AtScopeEnd release([this] { SuppressCalendarEvents = false; });
        m_calendar->SetDay(cell.Day);
    }
}

void MonthPlanPage::ClearCellHighlight(int cellIndex, MonthCellList& cell) {
    // Does nothing when the given index is not this cell's own.
    if (cellIndex != cell.CellIndex()) return;
    cell.ClearPicked();
    if (m_lastClicked == &cell) m_lastClicked = nullptr;
}

const MonthRow* MonthPlanPage::PickedNote() const {
    // Returns the selected row of the framed cell, or null when no cell is framed or that cell has
    // no selection.
    const int index = SelectedCell();
    if (index < 0 || index >= kMonthCells) return nullptr;
    const MonthCellList& cell = *m_cells[size_t(index)];
    return cell.Selected() >= 0 ? &cell.Row(cell.Selected()) : nullptr;
}

void MonthPlanPage::CellMouseDown(MonthCellList& cell, const ui::MouseEvent& event) {
    // The wheel goes to the window with the focus: the grid, once pressed.
    SetFocus(m_grid->Handle());
    // Other buttons only move the focus. The row and screen point stored below are used later by
    // the click, double-click and info handlers.
    if (event.button != ui::MouseButton::Left && event.button != ui::MouseButton::Right) return;
    m_pressedRow = cell.RowAt(event.position);
    m_pressedAt = event.screen;
    if (m_pressedRow < 0) {
        // Nothing under the pointer: the cell's picked rows are forgotten.
        ClearCellHighlight(cell.CellIndex(), cell);
        return;
    }
    // One picked note on the page: the last list's pick is drawn unpicked.
    if (m_lastClicked && m_lastClicked != &cell) m_lastClicked->ClearPicked();
    cell.SelectRow(m_pressedRow);
    m_lastClicked = &cell;
}

void MonthPlanPage::CellClick(MonthCellList& cell) {
    SelectMonthCell(cell);
}

void MonthPlanPage::CellLeftClick(MonthCellList& cell) {
    CellClick(cell);
    if (cell.Selected() < 0) {
        if (OnCloseNoteInfo) OnCloseNoteInfo();
        return;
    }
    if (!OnShowNoteInfo) return;
    // Passes the list's rect in screen coordinates, together with the screen height of the press.
    const ui::Point origin = m_grid->ScreenOrigin();
    const ui::Rect list = cell.Bounds();
    OnShowNoteInfo(cell.Row(cell.Selected()), cell,
                   {origin.x + list.left, origin.y + list.top, list.width, list.height},
                   m_pressedAt.y);
}

void MonthPlanPage::CellMouseUp(MonthCellList& cell, const ui::MouseEvent& event) {
    if (event.button != ui::MouseButton::Right) return;
    // The right button picks and frames as the left one does, then the menu
    // opens once the release is handled: a command may reload the cell.
    CellClick(cell);
    if (!OnCellContextMenu) return;
    // The menu runs later from the UI queue. The weak token skips it if the page has been
    // destroyed by then.
    ui::PostUiTask([alive = std::weak_ptr<bool>(m_alive), this, screen = event.screen] {
        if (!alive.expired() && OnCellContextMenu) OnCellContextMenu(screen);
    });
}

void MonthPlanPage::CellDblClick(MonthCellList& cell) {
    // Opens the row found at mouse-down; a press below the rows opens nothing.
    if (m_pressedRow < 0 || m_pressedRow >= cell.Count() || !OnOpenNote) return;
    if (OnCloseNoteInfo) OnCloseNoteInfo();
    // The key is copied so it stays valid whatever the callback does to the cell's rows.
    const std::string key = cell.Row(m_pressedRow).NoteKey;
    try {
        OnOpenNote(key);
    } catch (const std::exception&) {
        // A note that cannot be opened is left alone.
    }
}

void MonthPlanPage::GridWheel(const ui::WheelEvent& event) {
    const ui::Point origin = m_grid->ScreenOrigin();
    // Turns the wheel's screen point into grid coordinates, then scrolls the first visible cell
    // under it.
    const ui::Point at{event.screen.x - origin.x, event.screen.y - origin.y};
    for (MonthCellList* cell : m_cells) {
        if (cell->Visible() && cell->Bounds().Contains(at)) {
            // One notch up (delta 120) gives -3 rows. Deltas under 120 give 0 in integer division.
            cell->ScrollRows(-event.delta / 120 * kWheelRows);
            return;
        }
    }
}

void MonthPlanPage::CalendarMonthChanged() {
    if (SuppressCalendarEvents) return;
    LoadMonthPage(m_calendar->OutYear, m_calendar->OutMonth, m_calendar->OutDay);
}

void MonthPlanPage::Navigate(void (TCNCalendar::*step)(int)) {
    {
        SuppressCalendarEvents = true;
        AtScopeEnd release([this] { SuppressCalendarEvents = false; });
        (m_calendar->*step)(m_calendar->OutDay);
    }
    LoadMonthPage(m_calendar->OutYear, m_calendar->OutMonth, m_calendar->OutDay);
}

void MonthPlanPage::TSpeedButton_PreMonthMClick() {
    Navigate(&TCNCalendar::GetPreMonth);
}

void MonthPlanPage::TSpeedButton_NextMonthMClick() {
    Navigate(&TCNCalendar::GetNextMonth);
}

void MonthPlanPage::TSpeedButton_ShowTodayNoteListMClick() {
    if (OnHideTodayAlarms) OnHideTodayAlarms();
    const calendar::Date today = m_calendar->Today();
    // Already on today's month: nothing is reloaded and the frame stays where it is.
    if (m_calendar->OutYear == today.Year && m_calendar->OutMonth == today.Month) return;
    {
        SuppressCalendarEvents = true;
        AtScopeEnd release([this] { SuppressCalendarEvents = false; });
        m_calendar->SetDate(today);
    }
    LoadMonthPage(m_calendar->OutYear, m_calendar->OutMonth, m_calendar->OutDay);
}

void MonthPlanPage::TSpeedButton_AddNoteMClick() {
    if (OnHideTodayAlarms) OnHideTodayAlarms();
    const int index = SelectedCell();
    // Without a framed cell, a shown month or a callback, no note is started.
    if (index < 0 || !m_shownMonth || !OnNewNote) return;
    const int day = m_cells[size_t(index)]->Day;
    if (day > 0) OnNewNote(m_shownMonth->Year, m_shownMonth->Month, day);
}

void MonthPlanPage::DayLabelClick(int cellIndex) {
    // Reads the day stored in the label's Tag by the last load.
    const int day = m_labels.at(size_t(cellIndex))->Tag;
    if (day <= 0 || !m_shownMonth || !OnShowDay) return;
    OnShowDay(m_shownMonth->Year, m_shownMonth->Month, day);
}

}  // namespace planner::mainwindow
