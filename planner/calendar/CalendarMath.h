#pragma once
// The arithmetic of the month calendar TCNCalendar, without a window: dates
// and their weekdays, the grid of seven weekday titles and 42 day cells, where
// each day of a month falls, stepping the selected date by year, month and
// day, the colours a cell and its texts take, and the lunar labels read from
// the lunar library's texts. Texts are UTF-8.
#include <string>
#include <string_view>

namespace planner::calendar {

// The years the calendar shows (the Gregorian year spin box's range); the ROC
// year is the Gregorian year - 1911.
inline constexpr int kMinYear = 1912;
inline constexpr int kMaxYear = 2050;
inline constexpr int kRocOffset = 1911;

inline constexpr int kColumns = 7;
inline constexpr int kDayCells = 42;

struct Date {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    bool operator==(const Date&) const = default;
};

bool IsLeapYear(int year);
// Days of a month (0 for a month outside 1..12).
int DaysInAMonth(int year, int month);
// A real calendar date of the years 1..9999.
bool IsValidDate(const Date& date);
// ISO weekday of a valid date: Monday = 1 .. Sunday = 7.
int DayOfTheWeek(const Date& date);
// The day value of a date: days since 1899-12-30, as the lunar library takes it.
double DateValueOf(const Date& date);
// The smaller of `day` and the days of the month (at least 1).
int ClampDay(int year, int month, int day);
// A valid date between kMinYear-01-01 and kMaxYear-12-31.
bool IsInRange(const Date& date);

// Centring offset of `size` within `total`: (total - size) / 2 + 1, the
// division truncating toward zero; the second form centres two sizes laid
// side by side or one above the other.
int CentringOffset(int total, int size);
int CentringOffset(int total, int sizeA, int sizeB);

struct CellRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const CellRect&) const = default;
};

// The grid geometry of a calendar of the given client size.
struct GridGeometry {
    int CellWidth = 0;
    int CellHeight = 0;
    int GridTop = 0;  // top of the weekday titles
    int GridLeft = 0;

    static GridGeometry Of(int width, int height);
    // Weekday title of column 0..6 (Monday first).
    CellRect TitleCell(int column) const;
    // Day cell 0..41: row index / 7, column index % 7, below the titles.
    CellRect DayCell(int index) const;
};

// Where the days of a month fall in the 42 day cells.
struct MonthLayout {
    int FirstIndex = 0;  // cell of day 1: its ISO weekday - 1
    int Days = 0;

    static MonthLayout Of(int year, int month);
    // The day a cell holds, 0 for an empty cell.
    int DayAt(int index) const;
    // The cell of a day of the month, -1 outside it.
    int IndexOf(int day) const;
};

// Saturday and Sunday: columns 5 and 6.
bool IsWeekendColumn(int index);

// Stepping the selected date (`from`: the year and month stepped from; `day`:
// the day passed in, normally the selected day). The day is clamped to the
// target month. A step that would leave kMinYear..kMaxYear leaves the date as
// it was.
Date PreviousYear(const Date& from, int day);
Date NextYear(const Date& from, int day);
Date PreviousMonth(const Date& from, int day);
Date NextMonth(const Date& from, int day);
Date PreviousDay(const Date& from, int day);
Date NextDay(const Date& from, int day);

// The weekday titles, Monday first: "一" .. "六", "日".
std::string_view WeekTitle(int column);

// --- Lunar texts -----------------------------------------------------------
// `holText` is the lunar library's text of a date (GetLunarHolDay): a
// solar-term name with a blank between its characters ("清 明"), or the lunar
// month and day (正月初一, 十一月十五).

// The text without its first blank ("清 明" -> "清明").
std::string WithoutFirstBlank(std::string_view holText);
// The lunar month: the part before "月" (正, 三, 十一), or the term name.
std::string LunarMonthText(std::string_view holText);
// The cell text: on the first day of a lunar month the month (正月, 三月,
// "11月", "12月"), otherwise the day (十五, 二十), or the term name.
std::string LunarCellText(std::string_view holText);
// True when the text holds none of 一 .. 十, "11", "12": a term name or 正月.
bool CheckSpecialcDay(std::string_view text);

// The lunar texts of the selected date and the three labels showing them.
struct LunarLabels {
    std::string CYearInfo;   // the year text without its last character ("年")
    std::string CMonthInfo;  // LunarMonthText
    std::string CDayInfo;    // the cell text, "初一" on a month's first day
    std::string YearLabel;   // CYearInfo + " 年"
    std::string MonthLabel;  // CMonthInfo + " 月", empty on a solar-term day
    std::string DayLabel;    // CDayInfo
};
// `yearText`: the library's year text (FormatLunarYear), for example
// 庚辰 (龍)年; `cellText`: the cell's text (LunarCellText).
LunarLabels MakeLunarLabels(std::string_view yearText, std::string_view holText,
                            std::string_view cellText);
// The day text of the selected date: the cell text, "初一" when it names a month.
std::string LunarDayInfo(std::string_view cellText);
// The year text without its last character.
std::string YearInfo(std::string_view yearText);

// --- Colours of a day cell -------------------------------------------------

// Which of the calendar's colours a cell's texts take.
enum class TextTone { Day, Week, CDay, Special };
TextTone NumberTone(int index);
TextTone LunarTone(int index, std::string_view cellText);

// Which colour fills a day cell.
enum class Fill { Frame, Today, Select, Move };
// As Show lays the month out: the shown day is Today, every other cell Frame.
Fill ShownFill(int cellDay, int showDay);
// The colour a cell falls back to after a hover or a selection.
Fill BaseFill(Fill shown, bool clickSelect);
// As a cell repaints itself. `todayDay`: day of the today cell; `selectedDay`:
// day of the selected cell, 0 when none is selected. An empty cell (day 0)
// is never the selected one.
Fill PaintFill(int cellDay, bool todayHidden, bool clickSelect, int todayDay, int selectedDay);

}  // namespace planner::calendar
