/*
 * Holds the planner's calendar arithmetic and month-grid layout. Day counts since 1970 give date
 * validity, the weekday and the date value, and the day, month and year steps clamp the day and
 * stay within kMinYear..kMaxYear. The grid geometry sets the pixel rectangles of a seven-column
 * grid whose title row comes before the day rows. The lunar helpers each first drop one blank from
 * the holiday text and then split it at the month mark, and from that come the labels, tones and
 * fills used to paint a cell.
 */
#include "planner/calendar/CalendarMath.h"

#include <algorithm>
#include <array>

namespace planner::calendar {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long DaysFromCivil(int year, int month, int day) {
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls at the end of that year. Worked for 1970-01-01: y=1969, era=4, yoe=369, mp=10,
    // doy=306, doe=135080, and 4*146097+135080-719468 = 0.
    const int y = year - (month <= 2 ? 1 : 0);
    // Subtracting 399 makes the division round down for negative years, so era stays correct
    // before year 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long>(era) * 146097 + doe - 719468;
}

// 1899-12-30, day 0 of a date value.
constexpr long kDateValueEpoch = -25569;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

constexpr std::string_view kMonthMark = "月";
constexpr std::string_view kFirstDay = "初一";

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInAMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 gives 0, so IsValidDate rejects it through its Day <= DaysInAMonth
    // test, and ClampDay pushes the day to 1.
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(const Date& date) {
    // The month is checked only indirectly: an invalid month has 0 days, so no day passes.
    return date.Year >= 1 && date.Year <= 9999 && date.Day >= 1 &&
           date.Day <= DaysInAMonth(date.Year, date.Month);
}

int DayOfTheWeek(const Date& date) {
    // 1970-01-01 was a Thursday (ISO 4).
    const long days = DaysFromCivil(date.Year, date.Month, date.Day);
    // The +3 makes Monday 0, and the second modulo keeps dates before 1970 in 0..6. For
    // 1970-01-01, days=0 gives 3, so the result is 4 (Thursday, counting Monday as 1).
    const long fromMonday = ((days + 3) % 7 + 7) % 7;
    return static_cast<int>(fromMonday) + 1;
}

double DateValueOf(const Date& date) {
    return static_cast<double>(DaysFromCivil(date.Year, date.Month, date.Day) - kDateValueEpoch);
}

int ClampDay(int year, int month, int day) {
    // For example ClampDay(2024, 2, 31) gives 29. Any day below 1 becomes 1.
    return std::max(1, std::min(day, DaysInAMonth(year, month)));
}

bool IsInRange(const Date& date) {
    return IsValidDate(date) && date.Year >= kMinYear && date.Year <= kMaxYear;
}

int CentringOffset(int total, int size) {
    // Halves with integer division and adds 1, so total 100 and size 30 give 36.
    return (total - size) / 2 + 1;
}

int CentringOffset(int total, int sizeA, int sizeB) {
    return (total - sizeA - sizeB) / 2 + 1;
}

GridGeometry GridGeometry::Of(int width, int height) {
    GridGeometry grid;
    // Sets aside 38 pixels and splits the rest into seven rows. With height 300 the cell height is
    // 37 and GridTop is 300%7/2+30 = 33; with width 200 the cell width is 27 and GridLeft is 2.
    grid.CellHeight = (height - 38) / 7;
    grid.CellWidth = (width - 8) / 7;
    grid.GridTop = (height % 7) / 2 + 30;
    grid.GridLeft = (width % 7) / 2;
    return grid;
}

CellRect GridGeometry::TitleCell(int column) const {
    // Each earlier column adds one pixel of gap, which is the `+ column` term. The title row sits
    // at GridTop.
    return {column * CellWidth + column + GridLeft + 1, GridTop, CellWidth, CellHeight};
}

CellRect GridGeometry::DayCell(int index) const {
    const int row = index / kColumns;
    const int column = index % kColumns;
    // The day rows start one cell below the title row. Index 0 is the top-left cell, and cells run
    // row by row with one pixel of gap per earlier row.
    const int daysTop = GridTop + CellHeight;
    return {column * CellWidth + column + GridLeft + 1, row * CellHeight + row + daysTop + 1,
            CellWidth, CellHeight};
}

MonthLayout MonthLayout::Of(int year, int month) {
    // FirstIndex is the Monday-first weekday of day 1 minus one, so a month that starts on a
    // Monday puts day 1 at index 0.
    return {DayOfTheWeek({year, month, 1}) - 1, DaysInAMonth(year, month)};
}

int MonthLayout::DayAt(int index) const {
    // With FirstIndex 3, index 3 gives day 1 and index 2 gives 0, which marks a blank cell.
    // Indices past the month or outside the grid also give 0.
    const int day = index - FirstIndex + 1;
    return index >= 0 && index < kDayCells && day >= 1 && day <= Days ? day : 0;
}

int MonthLayout::IndexOf(int day) const {
    return day >= 1 && day <= Days ? FirstIndex + day - 1 : -1;
}

bool IsWeekendColumn(int index) {
    // With Monday first, columns 5 and 6 are the last two of each row.
    return index % kColumns >= 5;
}

namespace {

// The date of the step, or `from` when it would leave the calendar's years.
Date Stepped(const Date& from, int year, int month, int day) {
    // A year outside the calendar's range returns `from` unchanged rather than a clamped date, so
    // a step there does nothing.
    if (year < kMinYear || year > kMaxYear) {
        return from;
    }
    return {year, month, ClampDay(year, month, day)};
}

}  // namespace

Date PreviousYear(const Date& from, int day) {
    return Stepped(from, from.Year - 1, from.Month, day);
}

Date NextYear(const Date& from, int day) {
    return Stepped(from, from.Year + 1, from.Month, day);
}

Date PreviousMonth(const Date& from, int day) {
    // January steps back to December of the year before. The day is clamped to the month stepped
    // to.
    return from.Month <= 1 ? Stepped(from, from.Year - 1, 12, day)
                           : Stepped(from, from.Year, from.Month - 1, day);
}

Date NextMonth(const Date& from, int day) {
    return from.Month >= 12 ? Stepped(from, from.Year + 1, 1, day)
                            : Stepped(from, from.Year, from.Month + 1, day);
}

Date PreviousDay(const Date& from, int day) {
    // The `day` argument is used in place of from.Day. At day 1 or below, the result is the last
    // day of the previous month, for example 2024-03-01 to 2024-02-29.
    if (day <= 1) {
        // 31 is clamped to the last day of the month stepped to.
        return PreviousMonth(from, 31);
    }
    return {from.Year, from.Month, ClampDay(from.Year, from.Month, day - 1)};
}

Date NextDay(const Date& from, int day) {
    // At or past the last day of the month, the result is the 1st of the next month, such as
    // 2024-12-31 to 2025-01-01. If that year is out of range, `from` is returned.
    if (day >= DaysInAMonth(from.Year, from.Month)) {
        return NextMonth(from, 1);
    }
    // std::max makes a day of 0 or below step to day 1.
    return {from.Year, from.Month, std::max(1, day + 1)};
}

std::string_view WeekTitle(int column) {
    static constexpr std::array<std::string_view, kColumns> kTitles{"一", "二", "三", "四",
                                                                    "五", "六", "日"};
    // A column outside 0..6 gives an empty view.
    return column >= 0 && column < kColumns ? kTitles[column] : std::string_view{};
}

std::string WithoutFirstBlank(std::string_view holText) {
    std::string text(holText);
    // Removes only the first blank; any later ones stay.
    if (const auto blank = text.find(' '); blank != std::string::npos) {
        text.erase(blank, 1);
    }
    return text;
}

std::string LunarMonthText(std::string_view holText) {
    const std::string text = WithoutFirstBlank(holText);
    const auto mark = text.find(kMonthMark);
    // Keeps the text before the month mark, or the whole text when there is no mark.
    return mark == std::string::npos ? text : text.substr(0, mark);
}

std::string LunarCellText(std::string_view holText) {
    const std::string text = WithoutFirstBlank(holText);
    const auto mark = text.find(kMonthMark);
    // On a first-of-month text, the 11th and 12th months are shown in digits and other months up
    // to and including the mark. Every other text shows the part after the mark, or the whole text
    // when there is no mark.
    if (Contains(text, kFirstDay)) {
        if (Contains(text, "十一月")) {
            return "11月";
        }
        if (Contains(text, "十二月")) {
            return "12月";
        }
        if (mark != std::string::npos) {
            return text.substr(0, mark + kMonthMark.size());
        }
    }
    return mark == std::string::npos ? text : text.substr(mark + kMonthMark.size());
}

bool CheckSpecialcDay(std::string_view text) {
    // A text is special only when it contains none of these twelve numeral parts.
    static constexpr std::array<std::string_view, 12> kOrdinary{"一", "二", "三", "四", "五", "六",
                                                                "七", "八", "九", "十", "11", "12"};
    return std::none_of(kOrdinary.begin(), kOrdinary.end(),
                        [&](std::string_view part) { return Contains(text, part); });
}

std::string YearInfo(std::string_view yearText) {
    // The last character is "年", three bytes in UTF-8; a text without it is
    // kept whole.
    constexpr std::string_view kYearMark = "年";
    // Only a trailing mark is removed; a mark elsewhere in the text stays.
    if (yearText.ends_with(kYearMark)) {
        yearText.remove_suffix(kYearMark.size());
    }
    return std::string(yearText);
}

std::string LunarDayInfo(std::string_view cellText) {
    // A cell text with a month mark in it is a first-of-month cell, so it gets the first-day text.
    return Contains(cellText, kMonthMark) ? std::string(kFirstDay) : std::string(cellText);
}

LunarLabels MakeLunarLabels(std::string_view yearText, std::string_view holText,
                            std::string_view cellText) {
    LunarLabels labels;
    labels.CYearInfo = YearInfo(yearText);
    labels.CMonthInfo = LunarMonthText(holText);
    labels.CDayInfo = LunarDayInfo(cellText);
    labels.YearLabel = labels.CYearInfo + " 年";
    // When the month and day infos are equal, the month label stays empty. The 11th and 12th
    // months are exempt and always keep it.
    const bool termDay = labels.CMonthInfo == labels.CDayInfo && labels.CMonthInfo != "十一" &&
                         labels.CMonthInfo != "十二";
    labels.MonthLabel = termDay ? std::string() : labels.CMonthInfo + " 月";
    labels.DayLabel = labels.CDayInfo;
    return labels;
}

TextTone NumberTone(int index) {
    return IsWeekendColumn(index) ? TextTone::Week : TextTone::Day;
}

TextTone LunarTone(int index, std::string_view cellText) {
    // Special wins over the weekend tone.
    if (CheckSpecialcDay(cellText)) {
        return TextTone::Special;
    }
    return IsWeekendColumn(index) ? TextTone::Week : TextTone::CDay;
}

Fill ShownFill(int cellDay, int showDay) {
    // A blank cell (day 0) is never Today, even when showDay is 0.
    return cellDay != 0 && cellDay == showDay ? Fill::Today : Fill::Frame;
}

Fill BaseFill(Fill shown, bool clickSelect) {
    // Under click selection the base fill is always the frame, whatever was shown.
    return clickSelect ? Fill::Frame : shown;
}

Fill PaintFill(int cellDay, bool todayHidden, bool clickSelect, int todayDay, int selectedDay) {
    // Hidden overrides everything else and gives the plain frame.
    if (todayHidden) {
        return Fill::Frame;
    }
    const bool selected = cellDay != 0 && cellDay == selectedDay;
    // Only under click selection does the selected cell that is also today keep the Today fill;
    // any other selected cell gets Select.
    if (clickSelect && selected && cellDay == todayDay) {
        return Fill::Today;
    }
    return selected ? Fill::Select : Fill::Frame;
}

}  // namespace planner::calendar
