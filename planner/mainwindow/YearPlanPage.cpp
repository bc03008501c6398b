/*
 * Lays twelve month calendars in three rows of four, each with a clickable month label, plus two
 * year spin boxes, a toolbar and a PageTitleStrip. LoadYearPage sets every calendar and label for
 * a date and brings the boxes into line. A change in either box goes through ChangeYearPageYear,
 * which moves all calendars to the new year, keeps the marked month and recomputes its day. While
 * the code itself writes the boxes, m_year->Tag is 1, so both OnChange handlers return at once
 * instead of changing the year again. Clicks on a day or a month label leave the page through
 * OnShowDay and OnShowMonth.
 */
#include "planner/mainwindow/YearPlanPage.h"

#include <windows.h>

#include <string>

#include "planner/text/MonthPlanText.h"
#include "platform/ui/Application.h"
#include "platform/ui/SpeedButton.h"
#include "suite/popups/ProgressBox.h"

namespace planner::mainwindow {

namespace {

// Geometry of the page, in TPanel_YearPlan's client pixels (1012 x 664).
// The calendars lie four to a row. Each row lies over the empty control
// band of the row below, and ends where that row's weekday titles begin:
// at 224 pixels high (the grid's top at 30) the rows are 194 apart, so
// the sixth week of a month is never covered by the calendar under it.
constexpr int kCalendarLeft = 18;
constexpr int kCalendarTop = 16;
// Calendars are 227 wide on a 245 pitch, which leaves an 18-pixel gap that holds the next
// calendar's 15-pixel month label.
constexpr int kPitchX = 245;
constexpr int kPitchY = 194;
constexpr ui::Size kCalendarSize{227, 224};
// The month label: 15 pixels wide, left of the calendar, beside its weeks.
constexpr int kLabelWidth = 15;
// The label starts 57 pixels below the calendar's top and runs to its bottom: 224 - 57 = 167
// pixels high.
constexpr int kLabelTop = 57;
constexpr ui::Rect kYearEdit{10, 16, 60, 22};
constexpr ui::Rect kCYearEdit{76, 16, 50, 22};
constexpr ui::Rect kToolBar{372, 8, 340, 32};
constexpr ui::Rect kPreYear{4, 4, 64, 24};
constexpr ui::Rect kShowYear{72, 4, 112, 24};
constexpr ui::Rect kNextYear{188, 4, 64, 24};

constexpr ui::TColor kPageColor = ui::RGBColor(236, 241, 248);
constexpr ui::TColor kTitleColor = 8404992;
constexpr ui::TColor kLabelColor = 16113103;
constexpr ui::TColor kLabelMarkedColor = 10354589;
constexpr ui::TColor kProgressColor = 16113103;
constexpr ui::TColor kProgressBarColor = 8404992;
constexpr ui::TColor kButtonTextColor = 4194304;

// Index 5 lies in column 1 of row 1: left 18 + 245 = 263, top 16 + 194 = 210. Row 0 ends at 16 +
// 224 = 240, so the two rows overlap by 30 pixels.
ui::Rect CalendarRect(int index) {
    return {kCalendarLeft + kPitchX * (index % 4), kCalendarTop + kPitchY * (index / 4),
            kCalendarSize.width, kCalendarSize.height};
}

}  // namespace

YearPlanPage::YearPlanPage(ui::Form& form, ui::Panel& page)
    : Today([] {
          SYSTEMTIME now{};
          GetLocalTime(&now);
          return calendar::Date{now.wYear, now.wMonth, now.wDay};
      }),
      m_form(form),
      m_page(page) {
    m_page.SetColor(kPageColor);
    // Moving the pointer over bare page hands its position to the title strip; moving it over a
    // calendar or the toolbar expands the strip outright.
    m_page.OnMouseMove = [this](const ui::MouseEvent& e) { m_title->ExpandOutside(e.position); };

    // The lowest row first: each row lies over the control band of the next.
    for (int index = 11; index >= 0; --index) {
        const ui::Rect rect = CalendarRect(index);
        TCNCalendar& cal =
            form.Add<TCNCalendar>(&page, "TCNCalendar_AllYearNoteM" + std::to_string(index), rect);
        // The same font at size 7, so a month fits 227 x 224 pixels.
        cal.SetFont(cal.GetFont().WithSize(7));
        // The empty control band takes the page's colour; the weekday
        // titles are white on the page's blue.
        cal.SetColor(kPageColor);
        cal._TitleFrameColor = kTitleColor;
        // Every control flag is off, which leaves the empty band that the row above may cover.
        cal.SetControlVisible(false, false, false, false, false, false, false);
        cal.SetHint("進入「日記事」模式");
        // The index is captured, so a day click reports which of the twelve calendars it came
        // from.
        cal.OnDayClick = [this, index](ui::Control&) { CalendarDayClick(index); };
        cal.OnMouseMove = [this](const ui::MouseEvent&) { m_title->Expand(); };
        // Filled from index 11 down, so after the loop slot i holds month i + 1.
        m_calendars[size_t(index)] = &cal;

        ui::Label& label =
            form.Add<ui::Label>(&page, "TLabel_AllYearNoteM" + std::to_string(index),
                                ui::Rect{rect.left - kLabelWidth, rect.top + kLabelTop, kLabelWidth,
                                         kCalendarSize.height - kLabelTop},
                                std::to_string(index + 1));
        // An opaque label, so its colour shows the hover and the marked month.
        label.SetTransparent(false);
        label.SetColor(kLabelColor);
        label.SetFont({"Arial", 8, ui::fsBold, kButtonTextColor});
        label.SetAlignment(ui::Alignment::Centre);
        label.SetLayout(ui::Layout::Centre);
        label.SetCursor(ui::Cursor::HandPoint);
        label.SetHint("進入「月記事」模式");
        label.OnMouseEnter = [&label] { label.SetColor(kLabelMarkedColor); };
        label.OnMouseMove = [&label](const ui::MouseEvent&) { label.SetColor(kLabelMarkedColor); };
        label.OnMouseLeave = [&label] { label.SetColor(kLabelColor); };
        label.OnClick = [this, index] { MonthLabelClick(index); };
        m_labels[size_t(index)] = &label;
    }
    // All calendars are shown only once every one has been created.
    for (TCNCalendar* cal : m_calendars) cal->Show(true, true);

    m_year = &form.Add<ui::SpinEdit>(&page, "TCSpinEdit_Year", kYearEdit);
    // The two boxes' ranges are the same years, kRocOffset apart.
    m_year->SetRange(calendar::kMinYear, calendar::kMaxYear);
    m_year->SetHint("變更西元年");
    m_year->OnChange = [this] { TCSpinEdit_YearChange(); };
    m_cYear = &form.Add<ui::SpinEdit>(&page, "TCSpinEdit_CYear", kCYearEdit);
    m_cYear->SetRange(calendar::kMinYear - calendar::kRocOffset,
                      calendar::kMaxYear - calendar::kRocOffset);
    m_cYear->SetHint("變更民國年");
    m_cYear->OnChange = [this] { TCSpinEdit_CYearChange(); };

    ui::Panel& toolBar = form.Add<ui::Panel>(&page, "TPanel_YearToolBar", kToolBar);
    toolBar.SetTransparent(true);
    toolBar.OnMouseMove = [this](const ui::MouseEvent&) { m_title->Expand(); };
    struct Button {
        const char* name;
        const char* caption;
        ui::Rect bounds;
        void (YearPlanPage::*handler)();
    };
    const Button buttons[] = {
        {"TSpeedButton_PreYearY", "上一年", kPreYear, &YearPlanPage::TSpeedButton_PreYearYClick},
        {"TSpeedButton_ShowTodayNoteListY", "顯示本年度", kShowYear,
         &YearPlanPage::TSpeedButton_ShowTodayNoteListYClick},
        {"TSpeedButton_NextYearY", "下一年", kNextYear, &YearPlanPage::TSpeedButton_NextYearYClick},
    };
    for (const Button& b : buttons) {
        ui::SpeedButton& button = form.Add<ui::SpeedButton>(&toolBar, b.name, b.bounds, b.caption);
        button.SetFlat(false);
        button.SetFont({"新細明體", 9, 0, kButtonTextColor});
        button.SetCursor(ui::Cursor::HandPoint);
        button.OnClick = [this, handler = b.handler] { (this->*handler)(); };
    }

    // Over the first row's empty control band.
    m_title = std::make_unique<PageTitleStrip>(form, page, "TPanel_YearTitle", "TLabel_Year",
                                               "TLabel_CYear", "TTimer_ShowYearTitle");
    m_title->SetCoveredInputs({m_year, m_cYear});
    // One progress box, used by ShowYearView for each load.
    m_progress = std::make_unique<suite::TTForm_ProgressBox>();
}

YearPlanPage::~YearPlanPage() = default;

void YearPlanPage::ShowYearView(int year, int month, int day) {
    if (OnHideTodayAlarms) OnHideTodayAlarms();
    // Range 0: the box only tells that the year is loading, while the twelve calendars are set up.
    m_progress->ShowProgressBox(YearLoadingText(year), kProgressColor, 0, &m_form,
                                kProgressBarColor);
    LoadYearPage(year, month, day);
    m_title->Restart();
    m_progress->CloseProgressBox();
}

void YearPlanPage::LoadYearPage(int year, int month, int day) {
    YearPageYear = year;
    YearPageMonth = month;
    YearPageDay = day;
    // Counts each load and year change.
    ++YearChangeCount;
    for (int i = 0; i < 12; ++i) {
        TCNCalendar& cal = *m_calendars[size_t(i)];
        cal.SetYear(year);
        cal.SetMonth(i + 1);
        // Only the given month shows the day and the today colour; the other eleven have both
        // colours cleared.
        if (i + 1 == month) {
            cal.SetDay(day);
            cal.ShowTodayColor();
        } else {
            cal.ClearSelectColor();
            cal.ClearTodayColor();
        }
        m_labels[size_t(i)]->SetColor(i + 1 == month ? kLabelMarkedColor : kLabelColor);
        // Lets pending messages run between calendars, so the window keeps painting during the
        // load.
        ui::ProcessMessages();
    }
    // The boxes follow without moving the calendars again.
    m_year->Tag = 1;
    m_year->SetValue(year);
    m_cYear->SetValue(year - calendar::kRocOffset);
    m_year->Tag = 0;
    SetTitles();
}

void YearPlanPage::ChangeYearPageYear(int year) {
    // The kept day is recomputed from the old year, the new year and the kept month.
    YearPageDay = YearPageDayAfterYearChange(YearPageYear, year, YearPageMonth, YearPageDay);
    ++YearChangeCount;
    // Only the year changes here: the months stay, and no messages run between calendars.
    MarkMonths(year);
    SetTitles();
}

void YearPlanPage::MarkMonths(int year) {
    for (int i = 0; i < 12; ++i) {
        TCNCalendar& cal = *m_calendars[size_t(i)];
        cal.SetYear(year);
        if (i + 1 == YearPageMonth) {
            cal.SetDay(YearPageDay);
            cal.ShowTodayColor();
        } else {
            cal.ClearSelectColor();
            cal.ClearTodayColor();
        }
    }
}

void YearPlanPage::SetTitles() {
    // The titles read calendar 11's year, which every calendar shares after a load or a change.
    m_title->Title().SetCaption(YearTitleText(m_calendars[11]->OutYear));
    m_title->SubTitle().SetCaption(m_calendars[11]->CYearInfo + " 年");
}

void YearPlanPage::TCSpinEdit_YearChange() {
    // Set while the code writes the boxes, so its own writes do not start a second change.
    if (m_year->Tag != 0) return;
    ChangeYearPageYear(m_year->Value());
    m_year->Tag = 1;
    m_cYear->SetValue(m_year->Value() - calendar::kRocOffset);
    m_year->Tag = 0;
}

void YearPlanPage::TCSpinEdit_CYearChange() {
    // Both handlers test m_year's Tag: one flag silences both boxes.
    if (m_year->Tag != 0) return;
    // The other box shows the year minus kRocOffset, so the offset is added back here.
    const int year = m_cYear->Value() + calendar::kRocOffset;
    ChangeYearPageYear(year);
    m_year->Tag = 1;
    m_year->SetValue(year);
    m_year->Tag = 0;
}

void YearPlanPage::TSpeedButton_PreYearYClick() {
    // Setting the value fires the box's OnChange, which moves the calendars; the buttons do
    // nothing else.
    m_year->SetValue(m_year->Value() - 1);
}

void YearPlanPage::TSpeedButton_NextYearYClick() {
    m_year->SetValue(m_year->Value() + 1);
}

void YearPlanPage::TSpeedButton_ShowTodayNoteListYClick() {
    // Only the year jumps to today's; the marked month stays, and its day is recomputed by
    // ChangeYearPageYear.
    const int year = Today().Year;
    YearPageYear = year;
    m_year->SetValue(year);
    ChangeYearPageYear(year);
}

void YearPlanPage::MonthLabelClick(int index) {
    // The month comes from the label's index plus one, the year from the box, and the day is the
    // page's kept day.
    if (OnShowMonth) OnShowMonth(m_year->Value(), index + 1, YearPageDay);
}

void YearPlanPage::CalendarDayClick(int index) {
    // at() throws for an index outside the twelve. The date passed on is the clicked calendar's
    // Out fields.
    const TCNCalendar& cal = *m_calendars.at(size_t(index));
    if (OnShowDay) OnShowDay(cal.OutYear, cal.OutMonth, cal.OutDay);
}

}  // namespace planner::mainwindow
