#pragma once
// The texts and small rules of the month and year pages: their titles, the
// grid's day labels, what a row of a day cell shows within its columns,
// and the day the year page keeps marked when its year changes.
#include <string>
#include <string_view>

namespace planner {

// "(94)  2005 年": the month page's year title.
std::string MonthYearTitleText(int year);
// "三 月": the month as a Chinese numeral (一 .. 十二) and " 月"; empty
// outside 1..12.
std::string MonthNumeralText(int month);
// "(94) 2005 年": the year page's title (one blank fewer than the month's).
std::string YearTitleText(int year);
// "2005年3月記事 擷取中, 請稍候": the progress box of a month's load.
std::string MonthLoadingText(int year, int month);
// "2005 年度月曆 正在處理中, 請稍候": the progress box of the year page.
std::string YearLoadingText(int year);
// "15  (初六)": a day cell's label from the day and its lunar day text.
std::string MonthCellLabel(int day, std::string_view lunarDay);

// The time column of a row: the first 6 characters of "begin-end" (the
// begin time and the dash).
std::string MonthRowTimeText(std::string_view begin, std::string_view end);
// How many narrow columns the text column holds: (list width - column
// left + 4) / 6, as many as six-pixel characters fit.
int MonthRowTextColumns(int listWidth, int columnLeft);
// The first line of `text` cut to `columns` narrow columns, a character
// outside ASCII taking two (the width it has in the program's fonts);
// never cuts inside a UTF-8 sequence.
std::string CutToColumns(std::string_view text, int columns);

// The day the year page marks after its year changes from `shownYear` to
// `newYear`: 29 February becomes 28 when the year changes (whether or not
// the new year has one), and stays so.
int YearPageDayAfterYearChange(int shownYear, int newYear, int month, int day);

}  // namespace planner
