/*
 * Holds one day cell's rows and draws them itself, with no window of its own. m_top is the first
 * row shown, and VisibleRows and Overflows derive the view from the control's height. Every change
 * to the rows, the scroll position or the selection invalidates the control, so Paint redraws from
 * this state alone. m_selected is the one selected row and m_picked the rows drawn highlighted;
 * SelectRow sets both to the same single index. Clear resets the rows, the scroll and the
 * selection together, so no old index outlives the rows it named.
 */
#include "planner/mainwindow/MonthCellList.h"

#include <algorithm>

#include "planner/notestore/NoteKey.h"
#include "planner/text/DayPlanText.h"
#include "planner/text/MonthPlanText.h"
#include "platform/ui/Canvas.h"

namespace planner::mainwindow {

namespace {

// The flag bars are 2 px tall and sit on the time column's bottom edge.
constexpr int kBarHeight = 2;
// When the rows overflow, this many pixels are taken from the right of every row for the thumb
// track.
constexpr int kThumbWidth = 4;
constexpr ui::TColor kThumbTrack = ui::RGBColor(232, 236, 242);
constexpr ui::TColor kThumbColor = ui::RGBColor(150, 164, 186);
const ui::Font kRowFont{"新細明體", 9, 0, ui::clBlack};

}  // namespace

// Each nonzero store flag becomes true. The two colour texts go through ParseColorText with black
// for the font and white for the form as the values passed alongside.
MonthRow MakeMonthRow(const notestore::NoteRecord& note) {
    MonthRow row;
    row.NoteKey = notestore::MakeNoteKey(note.Key());
    row.BeginTime = note.BeginTime;
    row.EndTime = note.EndTime;
    row.Text = note.Content;
    row.Sticky = note.Note_Flag != 0;
    row.Alarm = note.Alarm_Flag != 0;
    row.Photo = note.Photo_Flag != 0;
    row.Finished = note.IsFinish_Flag != 0;
    row.FontColor = ParseColorText(note.Font_Color, ui::clBlack);
    row.FormColor = ParseColorText(note.Form_Color, ui::clWhite);
    return row;
}

MonthCellList::MonthCellList(ui::Host& host, ui::Control* parent, std::string name, int cellIndex)
    : Control(host, parent, std::move(name)), m_cellIndex(cellIndex) {
    Tag = cellIndex;
}

// Resetting m_top, m_selected and m_picked with the rows keeps indices from a previous day from
// pointing into the new rows.
void MonthCellList::Clear() {
    m_rows.clear();
    m_selected = -1;
    m_picked.clear();
    m_top = 0;
    Invalidate();
}

void MonthCellList::AddRow(MonthRow row) {
    m_rows.push_back(std::move(row));
    // Only a row that lands in view needs painting.
    if (Count() - 1 < m_top + VisibleRows() + 1) Invalidate();
}

bool MonthCellList::ReplaceRow(const MonthRow& row) {
    // Replaces the first row with the same key; a key with no row changes nothing.
    const int index = FindRow(row.NoteKey);
    if (index < 0) return false;
    m_rows[size_t(index)] = row;
    Invalidate();
    return true;
}

int MonthCellList::FindRow(const std::string& noteKey) const {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].NoteKey == noteKey) return static_cast<int>(i);
    }
    return -1;
}

void MonthCellList::SelectRow(int index) {
    // An index outside the rows clears both the selection and the picks instead of selecting
    // anything.
    if (index < 0 || index >= Count()) {
        ClearPicked();
        return;
    }
    m_selected = index;
    m_picked.assign(1, index);
    // Scrolls the new selection into view before the repaint.
    ShowRow(index);
    Invalidate();
}

void MonthCellList::ClearPicked() {
    // Returns early when nothing is selected or picked, so no repaint is requested.
    if (m_selected < 0 && m_picked.empty()) return;
    m_selected = -1;
    m_picked.clear();
    Invalidate();
}

int MonthCellList::VisibleRows() const {
    // Counts whole rows only, at least 1. A 77 px list gives 77 / 16 = 4.
    return std::max(1, Bounds().height / kMonthRowHeight);
}

bool MonthCellList::Overflows() const {
    // Example: 5 rows need 80 px, more than a 77 px list, so the thumb appears.
    return Count() * kMonthRowHeight > Bounds().height;
}

int MonthCellList::RowAt(ui::Point point) const {
    // A point left or right of the control, or above it, hits no row.
    if (point.y < 0 || point.x < 0 || point.x >= Bounds().width) return -1;
    const int index = m_top + point.y / kMonthRowHeight;
    return index < Count() ? index : -1;
}

void MonthCellList::ScrollRows(int rows) {
    // The last row may rise to the top, as a list view's does.
    const int top = std::clamp(m_top + rows, 0, std::max(0, Count() - VisibleRows()));
    if (top == m_top) return;
    m_top = top;
    Invalidate();
}

// Scrolls by just enough. With m_top 0, 4 visible and index 6, it scrolls by 6 - 4 + 1 = 3,
// leaving rows 3 to 6 shown.
void MonthCellList::ShowRow(int index) {
    if (index < m_top) {
        ScrollRows(index - m_top);
    } else if (index >= m_top + VisibleRows()) {
        ScrollRows(index - (m_top + VisibleRows()) + 1);
    }
}

ui::Rect MonthCellList::RowRect(int index) const {
    const int top = (index - m_top) * kMonthRowHeight;
    // A row above m_top, or one starting at or below the bottom edge, yields an empty rect.
    if (index < m_top || top >= Bounds().height) return {};
    const int width = Bounds().width - (Overflows() ? kThumbWidth : 0);
    return {0, top, width, kMonthRowHeight};
}

void MonthCellList::Paint(ui::Canvas& canvas) {
    const ui::Rect client = ClientRect();
    canvas.FillRect(client, ui::clWhite);
    const bool overflows = Overflows();
    const int width = client.width - (overflows ? kThumbWidth : 0);
    // Draws one row past the full ones, so a partly shown last row is painted and clipped.
    const int last = std::min(Count(), m_top + client.height / kMonthRowHeight + 1);
    for (int i = m_top; i < last; ++i) PaintRow(canvas, i, (i - m_top) * kMonthRowHeight, width);
    if (!overflows) return;
    // The thumb: where the shown rows lie among all of the day's.
    const ui::Rect track{width, 0, kThumbWidth, client.height};
    canvas.FillRect(track, kThumbTrack);
    // The thumb's share of the height matches the shown rows' share, at least 6 px. With 77 px, 4
    // visible and 10 rows, it is 77 * 4 / 10 = 30 px.
    const int thumbHeight = std::max(6, client.height * VisibleRows() / Count());
    const int range = std::max(1, Count() - VisibleRows());
    // With range 10 - 4 = 6 and m_top 3, the thumb top is (77 - 30) * 3 / 6 = 23.
    const int thumbTop = (client.height - thumbHeight) * m_top / range;
    canvas.FillRect({width + 1, thumbTop, kThumbWidth - 1, thumbHeight}, kThumbColor);
}

// A picked row fills both columns with kPickedRowColor. Otherwise a finished note tints the time
// column, and the text column takes the note's form colour.
void MonthCellList::PaintRow(ui::Canvas& canvas, int index, int top, int width) {
    const MonthRow& row = m_rows[size_t(index)];
    const bool picked = std::find(m_picked.begin(), m_picked.end(), index) != m_picked.end();
    const ui::Rect time{0, top, kMonthTimeColumn, kMonthRowHeight};
    const ui::Rect text{kMonthTimeColumn, top, width - kMonthTimeColumn, kMonthRowHeight};
    canvas.FillRect(time,
                    picked ? kPickedRowColor : (row.Finished ? kFinishedTimeColor : ui::clWhite));
    canvas.FillRect(text, picked ? kPickedRowColor : row.FormColor);
    const ui::TextFormat format{ui::Alignment::Left, ui::Layout::Centre};
    // The time text's box stops kBarHeight above the row's bottom, leaving room for the flag bars.
    canvas.TextRect(MonthRowTimeText(row.BeginTime, row.EndTime),
                    {time.left + 1, top, time.width - 1, kMonthRowHeight - kBarHeight}, kRowFont,
                    format);
    canvas.TextRect(CutToColumns(row.Text, MonthRowTextColumns(Bounds().width, kMonthTimeColumn)),
                    {text.left + 2, top, text.width - 2, kMonthRowHeight},
                    kRowFont.WithColor(row.FontColor), format);
    if (picked) return;
    // Three bars split the time column in thirds: sticky, alarm, photo.
    const int third = kMonthTimeColumn / 3;
    const int barTop = top + kMonthRowHeight - kBarHeight;
    const std::pair<bool, ui::TColor> bars[] = {
        {row.Sticky, kStickyBarColor}, {row.Alarm, kAlarmBarColor}, {row.Photo, kPhotoBarColor}};
    for (int i = 0; i < 3; ++i) {
        if (bars[i].first) canvas.FillRect({i * third, barTop, third, kBarHeight}, bars[i].second);
    }
}

}  // namespace planner::mainwindow
