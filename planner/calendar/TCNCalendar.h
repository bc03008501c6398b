#pragma once
// TCNCalendar: the month calendar of the day, month and year pages. A panel
// with the Gregorian-year and ROC-year spin boxes, the month and day
// drop-downs, the three lunar labels, and a grid of seven weekday titles and
// 42 day cells, each with its day number and lunar text. The pages read the
// selected date (OutYear, OutMonth, OutDay) and its lunar texts from its
// public fields and drive it through its methods. The arithmetic lives in
// CalendarMath.h; the lunar texts come from Lunavi.dll (LunarTexts.h).
#include <array>
#include <functional>
#include <string>

#include "planner/calendar/CalendarMath.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpinEdit.h"

namespace planner::calendar {

namespace ui = platform::ui;

class TCNCalendar;

// One grid cell: a weekday title (Tag 0..6) or a day cell (Tag 0..41).
class CImage : public ui::Control {
public:
    CImage(ui::Host& host, ui::Control* parent, std::string name, TCNCalendar& owner, bool title,
           int tag);

    bool IsTitle() const noexcept { return m_title; }

    int Day = 0;                         // Gregorian day, 0 for an empty cell
    std::string CDay;                    // the lunar text drawn in the cell
    ui::TColor BaseColor = ui::clWhite;  // the fill after a hover or a selection
    ui::TColor FillColor = ui::clWhite;  // the fill now shown

protected:
    void Paint(ui::Canvas& canvas) override;

private:
    TCNCalendar& m_owner;
    bool m_title;
};

// The year spin boxes: Gregorian (1912..2050) or ROC (1..139).
class CCSpinEdit : public ui::SpinEdit {
public:
    CCSpinEdit(ui::Host& host, ui::Control* parent, std::string name, bool gregorian);
};

// The month (true) and day (false) drop-downs.
class CComboBox : public ui::ComboBox {
public:
    CComboBox(ui::Host& host, ui::Control* parent, std::string name, bool month);
};

// The lunar year (0), month (1) and day (2) labels.
class CLabel : public ui::Label {
public:
    CLabel(ui::Host& host, ui::Control* parent, std::string name, int index);
};

class TCNCalendar : public ui::Panel {
public:
    TCNCalendar(ui::Host& host, ui::Control* parent, std::string name);

    // Lays out and paints the whole control.
    void Show(bool twoLineDays, bool clickSelect);
    // Shows a date (an invalid date is ignored).
    void SetDate(const Date& date);
    void SetYear(int year);
    void SetMonth(int month);
    void SetDay(int day);
    void GetPreYear(int day);
    void GetNextYear(int day);
    void GetPreMonth(int day);
    void GetNextMonth(int day);
    void GetPreDay(int day);
    void GetNextDay(int day);
    void ClearSelectColor();
    void ClearTodayColor();
    void ShowTodayColor();
    std::string GetCNCalendarMonth(const Date& date) const;
    std::string GetCNCalendarDay(const Date& date) const;
    static bool CheckSpecialcDay(const std::string& text) {
        return calendar::CheckSpecialcDay(text);
    }
    // Sets a day cell's day and lunar text and repaints it.
    void PrintDay(CImage& cell, int day, const std::string& text);
    // Makes the cell's date the selected date.
    void Put_OutValue(const CImage& cell);
    void SetControlVisible(bool year, bool cYear, bool month, bool day, bool cYearInfo,
                           bool cMonthInfo, bool cDayInfo);
    void SetYearConrtolVisible(bool visible);
    void SetCYearConrtolVisible(bool visible);
    void SetMonthConrtolVisible(bool visible);
    void SetDayConrtolVisible(bool visible);
    void SetCYearInfoVisible(bool visible);
    void SetCMonthInfoVisible(bool visible);
    void SetCDayInfoVisible(bool visible);
    // Whether the grid exists at all; set before the first Show.
    void SetCalendarVisible(bool visible) { _CalendarVisibleVisible = visible; }
    static int getMinX(int total, int size) { return CentringOffset(total, size); }
    static int getMinY(int total, int size) { return CentringOffset(total, size); }
    static int getMinX(int total, int a, int b) { return CentringOffset(total, a, b); }
    static int getMinY(int total, int a, int b) { return CentringOffset(total, a, b); }

    // Child controls and cells (owned by the form).
    std::array<CImage*, kColumns + kDayCells> Cells{};
    CCSpinEdit* YearEdit = nullptr;
    CCSpinEdit* CYearEdit = nullptr;
    CComboBox* MonthBox = nullptr;
    CComboBox* DayBox = nullptr;
    CLabel* CYearLabel = nullptr;
    CLabel* CMonthLabel = nullptr;
    CLabel* CDayLabel = nullptr;
    CImage* LastClicked = nullptr;
    CImage* TodayCell = nullptr;

    int ShowYear = 0, ShowMonth = 0, ShowDay = 0;
    int CellHeight = 0, CellWidth = 0, GridTop = 0, GridLeft = 0;
    int HoverIndex = -1, SelectIndex = -1;
    bool TodayHidden = false;
    bool TitlePainting = false, DayPainting = false;
    bool TwoLineDays = true, ClickSelect = true;
    int OutYear = kMinYear, OutMonth = 1, OutDay = 1;
    std::string CYearInfo, CMonthInfo, CDayInfo;

    ui::TColor _TitleFrameColor = ui::clBlack;
    ui::TColor _TitleColor = ui::clWhite;
    ui::TColor _FrameColor = ui::clWhite;
    ui::TColor _DayColor = ui::clBlack;
    ui::TColor _cDayColor = ui::clBlue;
    ui::TColor _SpecialcDayColor = ui::clGreen;
    ui::TColor _WeekColor = ui::clRed;
    ui::TColor _BoxColor = ui::clBlack;
    ui::TColor _TodayColor = ui::clYellow;
    ui::TColor _MoveColor = 16701395;
    ui::TColor _SelectColor = ui::clYellow;
    ui::TColor _CDateInfoColor = ui::clBlack;
    bool _CalendarVisibleVisible = true;

    // Each receives the sender: the calendar, MonthBox, DayBox, the cell.
    std::function<void(ui::Control&)> OnYearChange;
    std::function<void(ui::Control&)> OnMonthChange;
    std::function<void(ui::Control&)> OnListDayChange;
    std::function<void(ui::Control&)> OnDayClick;

    // Today's date for the first Show; tests fix it.
    std::function<Date()> Today;

    // Handlers of the child controls and cells (public for the pages' tests).
    void OnYearChanged();
    void OnCYearChanged();
    void OnMonthClick();
    void OnListDayClick();
    void OnDayMouseDown(CImage& cell);
    void OnDayMouseMove(CImage& cell);

    // How many times the grid was laid out (a redraw), for tests.
    int ShowCount = 0;

    // Create the cells; set up the child controls (both run by the first Show).
    void InitImageDay();
    void SetWorkControl();

private:
    friend class CImage;
    void PaintCell(CImage& cell, ui::Canvas& canvas);
    void DrawDayTexts(const CImage& cell, ui::Canvas& canvas);
    void Repaint(CImage& cell, ui::TColor fill);
    ui::TColor FillColorOf(Fill fill) const;
    CImage* DayCell(int index) const { return index >= 0 ? Cells[kColumns + index] : nullptr; }
    void RecomputeYearInfo();
    void EnsureShown();
    void StepTo(const Date& target);
    void PlaceCell(CImage& cell, const CellRect& r);
    bool m_started = false;
    ui::TColor ToneColor(TextTone tone) const;
    int ShownDays() const { return DaysInAMonth(ShowYear, ShowMonth); }
};

}  // namespace planner::calendar
