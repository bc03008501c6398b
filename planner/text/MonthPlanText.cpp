/*
 * Builds the month and year pages' titles, progress texts and cell labels, and fits a row's time
 * and text into fixed columns. CutToColumns steps through text one UTF-8 sequence at a time via
 * SequenceLength, counting one column for a single byte and two for a longer sequence.
 */
#include "planner/text/MonthPlanText.h"

#include <array>

namespace planner {

namespace {

constexpr std::array<const char*, 12> kMonthNumerals = {"一", "二", "三", "四", "五",   "六",
                                                        "七", "八", "九", "十", "十一", "十二"};

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte,
// so a broken text still advances).
size_t SequenceLength(unsigned char lead) {
    // Continuation bytes (0x80 to 0xBF) fall through to 1, like ASCII.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string MonthYearTitleText(int year) {
    return "(" + std::to_string(year - 1911) + ")  " + std::to_string(year) + " 年";
}

std::string MonthNumeralText(int month) {
    // The range check keeps the index inside the table's 12 entries.
    if (month < 1 || month > 12) return {};
    return std::string(kMonthNumerals[size_t(month - 1)]) + " 月";
}

std::string YearTitleText(int year) {
    return "(" + std::to_string(year - 1911) + ") " + std::to_string(year) + " 年";
}

std::string MonthLoadingText(int year, int month) {
    return std::to_string(year) + "年" + std::to_string(month) + "月記事 擷取中, 請稍候";
}

std::string YearLoadingText(int year) {
    return std::to_string(year) + " 年度月曆 正在處理中, 請稍候";
}

std::string MonthCellLabel(int day, std::string_view lunarDay) {
    return std::to_string(day) + "  (" + std::string(lunarDay) + ")";
}

std::string MonthRowTimeText(std::string_view begin, std::string_view end) {
    const std::string whole = std::string(begin) + "-" + std::string(end);
    // "09:30" and "10:00" give "09:30-"; a shorter begin lets part of the end in, as in "9:5-10".
    return whole.substr(0, 6);
}

int MonthRowTextColumns(int listWidth, int columnLeft) {
    // (133 - 36 + 4) / 6 = 16; a list narrower than the column's left gives a negative count,
    // clamped to 0.
    const int columns = (listWidth - columnLeft + 4) / 6;
    return columns > 0 ? columns : 0;
}

std::string CutToColumns(std::string_view text, int columns) {
    const size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd != std::string_view::npos) text = text.substr(0, lineEnd);
    size_t at = 0;
    int used = 0;
    while (at < text.size()) {
        const size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        const int width = length == 1 ? 1 : 2;
        // Stops before a character that would pass the limit or a sequence cut off at the text's
        // end: "會議ab" in 5 columns keeps 會, 議 and a, dropping b.
        if (used + width > columns || at + length > text.size()) break;
        used += width;
        at += length;
    }
    return std::string(text.substr(0, at));
}

int YearPageDayAfterYearChange(int shownYear, int newYear, int month, int day) {
    // Any change of year, even to another leap year, turns 29 February into 28.
    if (newYear != shownYear && month == 2 && day > 28) return 28;
    return day;
}

}  // namespace planner
