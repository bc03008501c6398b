/*
 * Implements the TCNCalendar panel: a header of Gregorian and ROC year spin boxes, month and day
 * lists and three lunar labels, above 7 weekday titles and 42 day cells. Show is the centre. It
 * seeds ShowYear/ShowMonth/ShowDay from Today on its first run, lays out the month, wires each
 * cell's mouse handlers and publishes the shown day through Put_OutValue into
 * OutYear/OutMonth/OutDay and the lunar texts. Header handlers and the public setters change the
 * Show* state and call Show again. HoverIndex and SelectIndex track the cell under the pointer and
 * the chosen cell. Setters call EnsureShown first, because the lists are filled and the handlers
 * wired only by Show's first run.
 */
#include "planner/calendar/TCNCalendar.h"

#include <ctime>

#include "planner/calendar/LunarTexts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Host.h"

namespace planner::calendar {

namespace {

// Fixed header positions as left, top, width, height; the day grid is placed instead from the
// client size each time Show runs.
constexpr ui::Rect kYearEdit{5, 4, 48, 22};
constexpr ui::Rect kCYearEdit{58, 4, 43, 22};
constexpr ui::Rect kMonthBox{106, 4, 48, 21};
constexpr ui::Rect kDayBox{158, 4, 50, 21};
constexpr ui::Rect kLabels[3] = {{220, 5, 70, 22}, {280, 5, 45, 22}, {318, 5, 45, 22}};

constexpr const char* kNumberFace = "Arial";
constexpr const char* kLunarFace = "新細明體";

// tm_year counts years after 1900 and tm_mon counts months from 0, hence the +1900 and +1.
Date SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Clears a guard on every way out of a paint handler.
class Guard {
public:
    explicit Guard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Guard() { m_flag = false; }
    // Not copyable, so exactly one object clears the flag it was given.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    bool& m_flag;
};

}  // namespace

// One control per grid cell: for a title Tag is the column 0..6, for a day cell the index 0..41.
// PaintCell uses the tag for the weekday text, NumberTone and LunarTone, and the mouse handlers
// use it as HoverIndex and SelectIndex.
CImage::CImage(ui::Host& host, ui::Control* parent, std::string name, TCNCalendar& owner,
               bool title, int tag)
    : Control(host, parent, std::move(name)), m_owner(owner), m_title(title) {
    Tag = tag;
}

void CImage::Paint(ui::Canvas& canvas) {
    m_owner.PaintCell(*this, canvas);
}

// The ROC box's range is the same years shifted: 1912..2050 becomes 1..139.
CCSpinEdit::CCSpinEdit(ui::Host& host, ui::Control* parent, std::string name, bool gregorian)
    : SpinEdit(host, parent, std::move(name)) {
    if (gregorian) {
        SetRange(kMinYear, kMaxYear);
    } else {
        SetRange(kMinYear - kRocOffset, kMaxYear - kRocOffset);
    }
    SetCursor(ui::Cursor::HandPoint);
}

CComboBox::CComboBox(ui::Host& host, ui::Control* parent, std::string name, bool /*month*/)
    : ComboBox(host, parent, std::move(name)) {
    SetCursor(ui::Cursor::HandPoint);
}

// Auto-size is off, so the label keeps the size it is created with rather than fitting its
// caption.
CLabel::CLabel(ui::Host& host, ui::Control* parent, std::string name, int /*index*/)
    : Label(host, parent, std::move(name)) {
    SetAutoSize(false);
}

// Today starts as SystemToday and is read only on Show's first run. Day cells are not created here
// but by InitImageDay, and the header controls have no handlers until SetWorkControl runs.
TCNCalendar::TCNCalendar(ui::Host& host, ui::Control* parent, std::string name)
    : Panel(host, parent, std::move(name)), Today(SystemToday) {
    SetBevel(ui::Bevel::Raised);
    SetColor(ui::clSilver);
    const std::string& base = Name();
    YearEdit = &host.Add<CCSpinEdit>(this, base + "_YearEdit", kYearEdit, true);
    CYearEdit = &host.Add<CCSpinEdit>(this, base + "_CYearEdit", kCYearEdit, false);
    MonthBox = &host.Add<CComboBox>(this, base + "_MonthBox", kMonthBox, true);
    DayBox = &host.Add<CComboBox>(this, base + "_DayBox", kDayBox, false);
    CYearLabel = &host.Add<CLabel>(this, base + "_CYearLabel", kLabels[0], 0);
    CMonthLabel = &host.Add<CLabel>(this, base + "_CMonthLabel", kLabels[1], 1);
    CDayLabel = &host.Add<CLabel>(this, base + "_CDayLabel", kLabels[2], 2);
    // Every header control takes the panel's point size; only the face differs, with the lunar
    // face for the labels.
    const int size = GetFont().size;
    YearEdit->SetFont({kNumberFace, size});
    CYearEdit->SetFont({kNumberFace, size});
    MonthBox->SetFont({kNumberFace, size});
    DayBox->SetFont({kNumberFace, size});
    for (CLabel* label : {CYearLabel, CMonthLabel, CDayLabel}) {
        label->SetFont({kLunarFace, size, 0, _CDateInfoColor});
    }
}

// Runs once, from Show's first run, after ShowYear and ShowMonth have been set from Today, because
// it seeds the spin values and the month index from them.
void TCNCalendar::SetWorkControl() {
    YearEdit->SetEditorEnabled(false);
    CYearEdit->SetEditorEnabled(false);
    YearEdit->SetValue(ShowYear);
    CYearEdit->SetValue(ShowYear - kRocOffset);
    YearEdit->OnChange = [this] { OnYearChanged(); };
    CYearEdit->OnChange = [this] { OnCYearChanged(); };
    MonthBox->Clear();
    for (int month = 1; month <= 12; ++month) {
        MonthBox->AddItem(std::to_string(month) + "月");
    }
    // Item indexes are 0-based: month 1 is item 0.
    MonthBox->SetItemIndex(ShowMonth - 1);
    // The calendar's own handler runs before the user's callback, so OnMonthChange sees a calendar
    // already redrawn for the new month.
    MonthBox->OnChange = [this] {
        OnMonthClick();
        if (OnMonthChange) OnMonthChange(*MonthBox);
    };
    DayBox->OnChange = [this] {
        OnListDayClick();
        if (OnListDayChange) OnListDayChange(*DayBox);
    };
    for (CLabel* label : {CYearLabel, CMonthLabel, CDayLabel}) {
        label->SetFontColor(_CDateInfoColor);
        label->SetLayout(ui::Layout::Centre);
        label->SetTransparent(true);
    }
}

// Cells holds the 7 titles at 0..6 and day cell i at kColumns + i (7..48). The rectangles stay
// empty until Show places them.
void TCNCalendar::InitImageDay() {
    ui::Host& host = HostWindow();
    for (int c = 0; c < kColumns; ++c) {
        Cells[c] = &host.Add<CImage>(this, Name() + "_Title" + std::to_string(c), ui::Rect{}, *this,
                                     true, c);
    }
    for (int i = 0; i < kDayCells; ++i) {
        Cells[kColumns + i] = &host.Add<CImage>(this, Name() + "_Day" + std::to_string(i),
                                                ui::Rect{}, *this, false, i);
    }
}

void TCNCalendar::PlaceCell(CImage& cell, const CellRect& r) {
    cell.SetBounds({r.Left, r.Top, r.Width, r.Height});
    cell.Invalidate();
}

// Hover and selection are reset on every call, even when the panel has no size yet. In that case
// m_started stays false, so EnsureShown tries again later. On the first sized call the shown date
// comes from Today. The day cells are created only if _CalendarVisibleVisible is set at that
// moment.
void TCNCalendar::Show(bool twoLineDays, bool clickSelect) {
    SetCaption("");
    HoverIndex = -1;
    SelectIndex = -1;
    if (Bounds().width == 0 || Bounds().height == 0) return;
    TwoLineDays = twoLineDays;
    ClickSelect = clickSelect;
    const GridGeometry grid = GridGeometry::Of(Bounds().width, Bounds().height);
    CellHeight = grid.CellHeight;
    CellWidth = grid.CellWidth;
    GridTop = grid.GridTop;
    GridLeft = grid.GridLeft;

    if (!m_started) {
        m_started = true;
        const Date today = Today();
        ShowYear = today.Year;
        ShowMonth = today.Month;
        ShowDay = today.Day;
        SetWorkControl();
        if (_CalendarVisibleVisible) InitImageDay();
    }

    const MonthLayout layout = MonthLayout::Of(ShowYear, ShowMonth);
    DayBox->Clear();
    // A day past the month's end is pulled back, e.g. 31 when a 30-day month is shown becomes 30,
    // so the DayBox index and the cell search below find a real day.
    if (ShowDay > layout.Days) ShowDay = layout.Days;

    // Without a visible grid only the output date, the lunar texts and the day list are brought up
    // to date; the labels' captions are not touched here.
    if (!_CalendarVisibleVisible) {
        const Date shown{ShowYear, ShowMonth, ShowDay};
        OutYear = ShowYear;
        OutMonth = ShowMonth;
        OutDay = ShowDay;
        CYearInfo = YearInfo(LunarYearText(shown));
        CMonthInfo = GetCNCalendarMonth(shown);
        CDayInfo = LunarDayInfo(GetCNCalendarDay(shown));
        for (int day = 1; day <= layout.Days; ++day) {
            DayBox->AddItem(std::to_string(day) + "日");
        }
        DayBox->SetItemIndex(ShowDay - 1);
        return;
    }

    ++ShowCount;
    for (int c = 0; c < kColumns; ++c) {
        PlaceCell(*Cells[c], grid.TitleCell(c));
    }
    // Both pointers refer to cells whose days are about to change. TodayCell is set again below
    // for the cell holding ShowDay, which need not be the system's today.
    TodayCell = nullptr;
    LastClicked = nullptr;
    for (int i = 0; i < kDayCells; ++i) {
        CImage& cell = *DayCell(i);
        PlaceCell(cell, grid.DayCell(i));
        const int q = layout.DayAt(i);
        // Laid out, the shown day takes today's colour; once that colour is
        // cleared, the rule of a cell's repaint decides (the frame colour).
        const Fill fill =
            TodayHidden ? PaintFill(q, TodayHidden, clickSelect, ShowDay, clickSelect ? ShowDay : 0)
                        : ShownFill(q, ShowDay);
        cell.FillColor = FillColorOf(fill);
        // BaseColor is the colour a hover or a selection restores later; FillColor is what is
        // painted now.
        cell.BaseColor = FillColorOf(BaseFill(fill, clickSelect));
        // Empty cells lose last month's handlers, and Day 0 makes PaintCell draw only the fill and
        // the frame.
        if (q == 0) {
            cell.SetCursor(ui::Cursor::Default);
            cell.OnMouseDown = nullptr;
            cell.OnMouseMove = nullptr;
            cell.OnClick = nullptr;
            cell.Day = 0;
            cell.CDay.clear();
            continue;
        }
        cell.SetCursor(ui::Cursor::HandPoint);
        // The handlers capture this cell's address; every Show replaces them.
        CImage* target = &cell;
        // With clickSelect a press selects the cell; without it, hovering publishes the date (see
        // OnDayMouseMove).
        if (clickSelect) {
            cell.OnMouseDown = [this, target](const ui::MouseEvent&) { OnDayMouseDown(*target); };
        } else {
            cell.OnMouseDown = nullptr;
        }
        cell.OnMouseMove = [this, target](const ui::MouseEvent&) { OnDayMouseMove(*target); };
        cell.OnClick = [this, target] {
            if (OnDayClick) OnDayClick(*target);
        };
        PrintDay(cell, q, GetCNCalendarDay({ShowYear, ShowMonth, q}));
        DayBox->AddItem(std::to_string(q) + "日");
        // With clickSelect the shown day's cell also becomes the selection, and Put_OutValue
        // publishes its date and lunar labels.
        if (q == ShowDay) {
            TodayCell = &cell;
            if (clickSelect) SelectIndex = i;
            Put_OutValue(cell);
        }
    }
}

void TCNCalendar::PrintDay(CImage& cell, int day, const std::string& text) {
    cell.Day = day;
    cell.CDay = text;
    cell.Invalidate();
}

// Maps a tone to the calendar's colour property; the final return covers a value outside the
// enumeration.
ui::TColor TCNCalendar::ToneColor(TextTone tone) const {
    switch (tone) {
        case TextTone::Day:
            return _DayColor;
        case TextTone::Week:
            return _WeekColor;
        case TextTone::CDay:
            return _cDayColor;
        case TextTone::Special:
            return _SpecialcDayColor;
    }
    return _DayColor;
}

void TCNCalendar::PaintCell(CImage& cell, ui::Canvas& canvas) {
    // Titles and days have separate guards, so a paint that arrives while a cell of the same kind
    // is being painted is skipped.
    bool& guard = cell.IsTitle() ? TitlePainting : DayPainting;
    if (guard) return;
    const Guard painting(guard);
    try {
        const ui::Rect box = cell.ClientRect();
        if (cell.IsTitle()) {
            // A black title frame colour is replaced by the panel's own colour, so titles are
            // never filled black.
            canvas.FillRect(box, _TitleFrameColor == ui::clBlack ? Color() : _TitleFrameColor);
            canvas.FrameRect(box, _BoxColor);
            const ui::Font font{kLunarFace, GetFont().size, 0, _TitleColor};
            const std::string_view title = WeekTitle(cell.Tag);
            const ui::Size size = canvas.TextExtent(title, font);
            canvas.TextRect(title,
                            {getMinX(box.width, size.width), getMinY(box.height, size.height),
                             size.width + 1, size.height},
                            font, {});
            return;
        }
        canvas.FillRect(box, cell.FillColor);
        canvas.FrameRect(box, _BoxColor);
        if (cell.Day != 0) DrawDayTexts(cell, canvas);
    } catch (...) {
        // A cell that cannot be drawn stays as it is; the calendar stays usable.
    }
}

// Two layouts. With TwoLineDays the number, 5 points larger than the panel font, sits above the
// lunar text, 1 point smaller. Otherwise the number, 4 points larger, is followed on the same line
// by " (text)". The number's and the text's colours come from the cell's tag and lunar text.
void TCNCalendar::DrawDayTexts(const CImage& cell, ui::Canvas& canvas) {
    const int points = GetFont().size;
    const std::string number = std::to_string(cell.Day);
    const ui::TColor numberColor = ToneColor(NumberTone(cell.Tag));
    const ui::TColor textColor = ToneColor(LunarTone(cell.Tag, cell.CDay));
    const ui::Rect box = cell.ClientRect();
    if (TwoLineDays) {
        const ui::Font numberFont{kNumberFace, points + 5, 0, numberColor};
        const ui::Font textFont{kLunarFace, points - 1, 0, textColor};
        const ui::Size n = canvas.TextExtent(number, numberFont);
        const ui::Size t = canvas.TextExtent(cell.CDay, textFont);
        // One vertical origin is computed from both heights; the lunar line starts n.height + 1
        // below it.
        const int y = getMinY(box.height, n.height, t.height);
        canvas.TextRect(number, {getMinX(box.width, n.width), y, n.width + 1, n.height}, numberFont,
                        {});
        canvas.TextRect(cell.CDay,
                        {getMinX(box.width, t.width), y + n.height + 1, t.width + 1, t.height},
                        textFont, {});
        return;
    }
    const ui::Font numberFont{kNumberFace, points + 4, 0, numberColor};
    const ui::Font textFont{kLunarFace, points - 1, 0, textColor};
    const std::string text = " (" + cell.CDay + ")";
    const ui::Size n = canvas.TextExtent(number, numberFont);
    const ui::Size t = canvas.TextExtent(text, textFont);
    // One horizontal origin is computed from both widths, so number and bracketed text are placed
    // as a single span, the text starting right after the number.
    const int x = getMinX(box.width, n.width, t.width);
    canvas.TextRect(number, {x, getMinY(box.height, n.height), n.width + 1, n.height}, numberFont,
                    {});
    canvas.TextRect(text, {x + n.width, getMinY(box.height, t.height), t.width + 1, t.height},
                    textFont, {});
}

ui::TColor TCNCalendar::FillColorOf(Fill fill) const {
    switch (fill) {
        case Fill::Today:
            return _TodayColor;
        case Fill::Select:
            return _SelectColor;
        case Fill::Move:
            return _MoveColor;
        case Fill::Frame:
            return _FrameColor;
    }
    return _FrameColor;
}

// Only FillColor changes; BaseColor is kept so the cell can be restored later.
void TCNCalendar::Repaint(CImage& cell, ui::TColor fill) {
    cell.FillColor = fill;
    cell.Invalidate();
}

std::string TCNCalendar::GetCNCalendarMonth(const Date& date) const {
    return LunarMonthText(LunarHolidayText(date));
}

// Each call asks the library again; this is the text a day cell shows.
std::string TCNCalendar::GetCNCalendarDay(const Date& date) const {
    return LunarCellText(LunarHolidayText(date));
}

// Uses the cell's stored lunar text rather than looking it up again, and keeps the day list's
// index in step with OutDay.
void TCNCalendar::Put_OutValue(const CImage& cell) {
    OutYear = ShowYear;
    OutMonth = ShowMonth;
    OutDay = cell.Day;
    const Date date{ShowYear, ShowMonth, cell.Day};
    const LunarLabels labels =
        MakeLunarLabels(LunarYearText(date), LunarHolidayText(date), cell.CDay);
    CYearInfo = labels.CYearInfo;
    CMonthInfo = labels.CMonthInfo;
    CDayInfo = labels.CDayInfo;
    DayBox->SetItemIndex(OutDay - 1);
    CYearLabel->SetCaption(labels.YearLabel);
    CMonthLabel->SetCaption(labels.MonthLabel);
    CDayLabel->SetCaption(labels.DayLabel);
    CYearLabel->BringToFront();
    CMonthLabel->BringToFront();
    CDayLabel->BringToFront();
}

// The day is clamped because ShowDay may still come from a longer month, e.g. 31 right after
// switching to a 30-day month.
void TCNCalendar::RecomputeYearInfo() {
    CYearInfo =
        YearInfo(LunarYearText({ShowYear, ShowMonth, ClampDay(ShowYear, ShowMonth, ShowDay)}));
}

void TCNCalendar::EnsureShown() {
    if (!m_started) Show(TwoLineDays, ClickSelect);
}

// Redraws with clickSelect forced to true, whatever Show was last given. The ROC box follows the
// Gregorian year, e.g. 2000 becomes 89. The user's callback runs last.
void TCNCalendar::OnYearChanged() {
    try {
        ShowYear = YearEdit->Value();
        CYearEdit->SetValue(ShowYear - kRocOffset);
        OutYear = ShowYear;
        RecomputeYearInfo();
        Show(TwoLineDays, true);
        if (OnYearChange) OnYearChange(*this);
    } catch (...) {
        // Swallowed: the calendar stays usable.
    }
}

// Returns when the Gregorian box already holds the year, which is the case when OnYearChanged has
// just set the ROC value. Otherwise it updates the year state and the year text but does not
// itself redraw the grid.
void TCNCalendar::OnCYearChanged() {
    try {
        const int year = CYearEdit->Value() + kRocOffset;
        if (YearEdit->Value() == year) return;
        ShowYear = year;
        YearEdit->SetValue(ShowYear);
        OutYear = ShowYear;
        RecomputeYearInfo();
    } catch (...) {
        // Swallowed: the calendar stays usable.
    }
}

void TCNCalendar::OnMonthClick() {
    const int index = MonthBox->ItemIndex();
    // Index -1 means no item is chosen, so the event is ignored.
    if (index < 0) return;
    ShowMonth = OutMonth = index + 1;
    RecomputeYearInfo();
    Show(TwoLineDays, true);
}

// With the grid visible the redraw moves the selection to the new day; without it only the day's
// lunar text is recomputed.
void TCNCalendar::OnListDayClick() {
    const int index = DayBox->ItemIndex();
    if (index < 0) return;
    ShowDay = OutDay = index + 1;
    if (_CalendarVisibleVisible) {
        Show(TwoLineDays, true);
    } else {
        CDayInfo = LunarDayInfo(GetCNCalendarDay({ShowYear, ShowMonth, ShowDay}));
    }
}

void TCNCalendar::OnDayMouseDown(CImage& cell) {
    // All-zero shown fields mean Show has not yet seeded the date.
    if (ShowYear == 0 && ShowMonth == 0 && ShowDay == 0) return;
    LastClicked = &cell;
    // The previously selected cell falls back to its base colour. HoverIndex is also set below, so
    // the next move over this cell is ignored.
    if (CImage* selected = DayCell(SelectIndex)) Repaint(*selected, selected->BaseColor);
    SelectIndex = HoverIndex = cell.Tag;
    Repaint(cell, _SelectColor);
    Put_OutValue(cell);
}

void TCNCalendar::OnDayMouseMove(CImage& cell) {
    if (ShowYear == 0 && ShowMonth == 0 && ShowDay == 0) return;
    if (cell.Tag == HoverIndex) return;
    // With clickSelect, leaving the selected cell only moves HoverIndex. The selection keeps its
    // colour and the cell just entered is not highlighted.
    if (ClickSelect && HoverIndex >= 0 && HoverIndex == SelectIndex) {
        HoverIndex = cell.Tag;
        return;
    }
    if (CImage* left = DayCell(HoverIndex)) Repaint(*left, left->BaseColor);
    HoverIndex = cell.Tag;
    // The selection and today colours are never overwritten by the hover colour.
    if (cell.FillColor != _SelectColor && cell.FillColor != _TodayColor) {
        Repaint(cell, _MoveColor);
    }
    if (!ClickSelect) Put_OutValue(cell);
}

// Only the colour is restored; SelectIndex and the published date stay as they are.
void TCNCalendar::ClearSelectColor() {
    if (LastClicked) Repaint(*LastClicked, LastClicked->BaseColor);
}

// TodayHidden persists, so every later Show lays cells out with PaintFill instead of ShownFill.
void TCNCalendar::ClearTodayColor() {
    TodayHidden = true;
    if (!TodayCell) return;
    // Its base colour too, or the pointer leaving the cell brings it back.
    TodayCell->BaseColor = FillColorOf(BaseFill(Fill::Frame, ClickSelect));
    Repaint(*TodayCell, _FrameColor);
}

void TCNCalendar::ShowTodayColor() {
    TodayHidden = false;
    if (!TodayCell) return;
    TodayCell->BaseColor = FillColorOf(BaseFill(Fill::Today, ClickSelect));
    Repaint(*TodayCell, _TodayColor);
}

// The year goes through the spin box and is read back from it. The month goes through
// OnMonthClick, which redraws and refills the day list. The day is applied only if that list is
// long enough: day 31 in a 30-day month is skipped and ShowDay stays clamped at 30.
void TCNCalendar::SetDate(const Date& date) {
    if (!IsValidDate(date)) return;
    try {
        EnsureShown();
        YearEdit->SetValue(date.Year);
        OutYear = YearEdit->Value();
        CYearInfo = YearInfo(LunarYearText(date));
        MonthBox->SetItemIndex(date.Month - 1);
        OnMonthClick();
        if (date.Day <= DayBox->Count()) {
            DayBox->SetItemIndex(date.Day - 1);
            OnListDayClick();
        }
    } catch (...) {
        // Swallowed: the calendar stays usable.
    }
}

void TCNCalendar::SetYear(int year) {
    if (year <= 0) return;
    try {
        EnsureShown();
        YearEdit->SetValue(year);
        OutYear = YearEdit->Value();
        RecomputeYearInfo();
    } catch (...) {
        // Swallowed: the calendar stays usable.
    }
}

void TCNCalendar::SetMonth(int month) {
    if (month < 1 || month > 12) return;
    try {
        EnsureShown();
        MonthBox->SetItemIndex(month - 1);
        OnMonthClick();
    } catch (...) {
        // Swallowed: the calendar stays usable.
    }
}

// Days outside 1..31 are rejected before EnsureShown runs.
void TCNCalendar::SetDay(int day) {
    if (day < 1 || day > 31) return;
    try {
        EnsureShown();
        // A day beyond the shown month is ignored (it would select nothing).
        if (day > DaysInAMonth(ShowYear, ShowMonth)) return;
        DayBox->SetItemIndex(day - 1);
        OnListDayClick();
    } catch (...) {
        // Swallowed: the calendar stays usable.
    }
}

// Order matters because Show clamps ShowDay to the new month. A target day the shown month also
// has is set before the month changes, so the month switch keeps it. A day the shown month lacks,
// such as 31 while a 30-day month is shown, would be rejected by SetDay, so the month changes
// first.
void TCNCalendar::StepTo(const Date& target) {
    if (target.Year != OutYear) SetYear(target.Year);
    if (target.Month == ShowMonth) {
        SetDay(target.Day);
    } else if (target.Day <= DaysInAMonth(ShowYear, ShowMonth)) {
        SetDay(target.Day);  // clamped first: the list of the month left holds it
        SetMonth(target.Month);
    } else {
        SetMonth(target.Month);
        SetDay(target.Day);
    }
}

// Every step starts from the published OutYear and OutMonth with the caller's day. A step that
// would leave 1912..2050 yields the same date, and StepTo then only sets the day.
void TCNCalendar::GetPreYear(int day) {
    EnsureShown();
    StepTo(PreviousYear({OutYear, OutMonth, day}, day));
}

void TCNCalendar::GetNextYear(int day) {
    EnsureShown();
    StepTo(NextYear({OutYear, OutMonth, day}, day));
}

void TCNCalendar::GetPreMonth(int day) {
    EnsureShown();
    StepTo(PreviousMonth({OutYear, OutMonth, day}, day));
}

void TCNCalendar::GetNextMonth(int day) {
    EnsureShown();
    StepTo(NextMonth({OutYear, OutMonth, day}, day));
}

void TCNCalendar::GetPreDay(int day) {
    EnsureShown();
    StepTo(PreviousDay({OutYear, OutMonth, day}, day));
}

void TCNCalendar::GetNextDay(int day) {
    EnsureShown();
    StepTo(NextDay({OutYear, OutMonth, day}, day));
}

// Each flag shows or hides one header control or lunar label; the grid cells are not affected.
void TCNCalendar::SetControlVisible(bool year, bool cYear, bool month, bool day, bool cYearInfo,
                                    bool cMonthInfo, bool cDayInfo) {
    SetYearConrtolVisible(year);
    SetCYearConrtolVisible(cYear);
    SetMonthConrtolVisible(month);
    SetDayConrtolVisible(day);
    SetCYearInfoVisible(cYearInfo);
    SetCMonthInfoVisible(cMonthInfo);
    SetCDayInfoVisible(cDayInfo);
}

void TCNCalendar::SetYearConrtolVisible(bool visible) {
    YearEdit->SetVisible(visible);
}
void TCNCalendar::SetCYearConrtolVisible(bool visible) {
    CYearEdit->SetVisible(visible);
}
void TCNCalendar::SetMonthConrtolVisible(bool visible) {
    MonthBox->SetVisible(visible);
}
void TCNCalendar::SetDayConrtolVisible(bool visible) {
    DayBox->SetVisible(visible);
}
void TCNCalendar::SetCYearInfoVisible(bool visible) {
    CYearLabel->SetVisible(visible);
}
void TCNCalendar::SetCMonthInfoVisible(bool visible) {
    CMonthLabel->SetVisible(visible);
}
void TCNCalendar::SetCDayInfoVisible(bool visible) {
    CDayLabel->SetVisible(visible);
}

}  // namespace planner::calendar
